// The Bastion BIOS mode dialog (141), "Bastion BIOS Mode".
#ifndef LUMORA_UI_BASTION_DIALOG_H
#define LUMORA_UI_BASTION_DIALOG_H

#include <windows.h>

// Shows the dialog modally, owned by window, and leaves the choice in ModeSwitchRequest: the
// checked switch on OK (none without a usable second ROM), kSwitchNone on Cancel, Escape, the
// close box, or when the dialog could not be shown.
void ShowBastionModeDialog(HWND window);

// The dialog's procedure: centres the box on its owner and offers only the switch away from the
// current dual-BIOS mode (BoardFeatures, the SpaceTable's dualBiosMode).
INT_PTR CALLBACK BastionModeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
