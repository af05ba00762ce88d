#ifndef LUMORA_UI_ABOUT_DIALOG_H
#define LUMORA_UI_ABOUT_DIALOG_H

#include <windows.h>

// The About box (dialog 103), modal, owned by the main window.
void ShowAboutDialog(HWND window);

// Its procedure: centres the box on its owner; Close, Enter, Escape and the close box end it.
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
