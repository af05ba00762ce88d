// The skinned main window: its class, its creation (which runs the ROM dumps and analysis),
// its message handling and its destruction with the clean-up and the restart offer.
#ifndef LUMORA_UI_MAIN_WINDOW_H
#define LUMORA_UI_MAIN_WINDOW_H

#include <windows.h>

// Registers the main window's class under gWindowClassName.
ATOM RegisterMainWindowClass(HINSTANCE instance);

// Creates the main window centred on the screen and shows it with showState. Returns 1 when
// the window exists afterwards, 0 when creation failed or the window destroyed itself while
// being created (its message shown).
int CreateMainWindow(HINSTANCE instance, int showState);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
