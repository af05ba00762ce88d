#ifndef LUMORA_UI_ABOUT_DIALOG_H
#define LUMORA_UI_ABOUT_DIALOG_H

#include <windows.h>

// The About box (dialog 103), modal, owned by the main window.
void ShowAboutDialog(HWND window);

#endif
