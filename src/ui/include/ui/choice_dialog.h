// What the target dialog and the Bastion BIOS mode dialog share: each opens centred on its
// owner and offers what the board allows; OK records the checked choice; Cancel, Escape and the
// close box record that nothing was chosen, and so does a dialog that could not be shown.
#ifndef LUMORA_UI_CHOICE_DIALOG_H
#define LUMORA_UI_CHOICE_DIALOG_H

#include <windows.h>

struct ChoiceDialog {
  int templateId;               // the dialog in the resource script
  DLGPROC procedure;            // the dialog's own procedure, which calls HandleChoiceDialog
  void (*offer)(HWND dialog);   // on opening: checks and enables the buttons
  void (*record)(HWND dialog);  // on OK: records the checked choice
  void (*recordNone)();         // records that nothing was chosen
};

// Handles one message for the dialog's procedure; answers what the procedure returns.
INT_PTR HandleChoiceDialog(const ChoiceDialog& choice, HWND dialog, UINT message, WPARAM wParam);

// Shows the dialog modally, owned by window, and leaves its choice recorded.
void ShowChoiceDialog(const ChoiceDialog& choice, HWND window);

#endif
