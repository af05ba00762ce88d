// The target dialog (140), "Select Target to Update".
#ifndef LUMORA_UI_TARGET_DIALOG_H
#define LUMORA_UI_TARGET_DIALOG_H

#include <windows.h>

// Shows the dialog modally, owned by window, and leaves the choice in SkinTarget: the target of
// the checked button on OK, kTargetNone on Cancel, Escape or the close box.
void ShowTargetDialog(HWND window);

// The dialog's procedure: centres the box on its owner and offers only what the board and the
// analysis allow (BoardFeatures, the SpaceTable's dualBiosMode).
INT_PTR CALLBACK TargetDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
