// The main window's context menu (right click, Shift+F10, the menu key): a table of rows, each
// shown when its condition holds and running its action.
#ifndef LUMORA_UI_CONTEXT_MENU_H
#define LUMORA_UI_CONTEXT_MENU_H

#include <windows.h>

struct ContextMenuRow {
  UINT id;
  const char* text;
  bool (*shown)();  // null: always shown
  void (*run)(HWND window);
};

extern const ContextMenuRow kContextMenuRows[];
extern const int kContextMenuRowCount;

// Shows the menu at screen point (the window's middle when the point is -1, -1, as the keyboard
// asks for it) and runs the chosen row. Nothing runs while the window is busy.
void ShowContextMenu(HWND window, POINT screen);

#endif
