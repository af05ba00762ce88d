#include "ui/target_dialog.h"

#include "app/process.h"
#include "app/program_state.h"
#include "ui/dialog_centre.h"
#include "ui/res/resource.h"
#include "ui/target_choice.h"

namespace {
BOOL OnInitDialog(HWND dialog) {
  CentreOnWindow(dialog, GetWindow(dialog, GW_OWNER));
  const TargetChoice choice = DecideTargetChoice(gBoardFeatures, gSpaceTable.dualBiosMode);
  if (choice.checkedId) CheckDlgButton(dialog, choice.checkedId, BST_CHECKED);
  for (int i = 0; i < kTargetButtonCount; ++i)
    if (!choice.enabled[i]) EnableWindow(GetDlgItem(dialog, kTargetButtons[i].id), FALSE);
  return TRUE;  // the default focus
}

void OnOk(HWND dialog) {
  bool checked[kTargetButtonCount], enabled[kTargetButtonCount];
  for (int i = 0; i < kTargetButtonCount; ++i) {
    checked[i] = IsDlgButtonChecked(dialog, kTargetButtons[i].id) == BST_CHECKED;
    enabled[i] = IsWindowEnabled(GetDlgItem(dialog, kTargetButtons[i].id)) != FALSE;
  }
  gSkinTarget = ChosenTarget(checked, enabled);
  EndDialog(dialog, IDOK);
}

void OnCancel(HWND dialog) {
  gSkinTarget = kTargetNone;
  EndDialog(dialog, IDCANCEL);
}
}  // namespace

INT_PTR CALLBACK TargetDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          OnOk(dialog);
          return TRUE;
        case IDCANCEL:
          OnCancel(dialog);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

void ShowTargetDialog(HWND window) {
  // A dialog that could not be shown chose nothing; an earlier choice must not carry over.
  if (DialogBoxParamA(gInstance, MAKEINTRESOURCEA(IDD_TARGET), window, TargetDialogProc, 0) <= 0)
    gSkinTarget = kTargetNone;
}
