#include "ui/choice_dialog.h"

#include "state/process.h"
#include "ui/dialog_centre.h"

namespace {
BOOL OnInitDialog(const ChoiceDialog& choice, HWND dialog) {
  CentreOnWindow(dialog, GetWindow(dialog, GW_OWNER));
  choice.offer(dialog);
  return TRUE;  // the default focus
}

void OnOk(const ChoiceDialog& choice, HWND dialog) {
  choice.record(dialog);
  EndDialog(dialog, IDOK);
}

void OnCancel(const ChoiceDialog& choice, HWND dialog) {
  choice.recordNone();
  EndDialog(dialog, IDCANCEL);
}
}  // namespace

INT_PTR HandleChoiceDialog(const ChoiceDialog& choice, HWND dialog, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(choice, dialog);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          OnOk(choice, dialog);
          return TRUE;
        case IDCANCEL:
          OnCancel(choice, dialog);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

void ShowChoiceDialog(const ChoiceDialog& choice, HWND window) {
  // A dialog that could not be shown chose nothing; an earlier choice must not carry over.
  if (DialogBoxParamA(gInstance, MAKEINTRESOURCEA(choice.templateId), window, choice.procedure, 0) <= 0)
    choice.recordNone();
}
