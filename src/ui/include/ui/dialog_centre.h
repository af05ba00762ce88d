// Centring a dialog on the main window when it opens.
#ifndef LUMORA_UI_DIALOG_CENTRE_H
#define LUMORA_UI_DIALOG_CENTRE_H

#include <windows.h>

// The top-left corner that puts a box of dialog's size in the middle of main (both in screen
// coordinates), each half taken by integer division.
inline POINT CentredOrigin(const RECT& main, const RECT& dialog) {
  return {main.left + (main.right - main.left) / 2 - (dialog.right - dialog.left) / 2,
          main.top + (main.bottom - main.top) / 2 - (dialog.bottom - dialog.top) / 2};
}

// Moves dialog, keeping its size, to the middle of main.
void CentreOnWindow(HWND dialog, HWND main);

#endif
