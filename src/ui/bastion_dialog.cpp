#include "ui/bastion_dialog.h"

#include "app/process.h"
#include "app/program_state.h"
#include "ui/bastion_choice.h"
#include "ui/dialog_centre.h"
#include "ui/res/resource.h"

namespace {
BOOL OnInitDialog(HWND dialog) {
  CentreOnWindow(dialog, GetWindow(dialog, GW_OWNER));
  const BastionChoice choice =
      DecideBastionChoice(gBoardFeatures.dualRomUsable, gSpaceTable.dualBiosMode);
  CheckDlgButton(dialog, choice.checkedId, BST_CHECKED);
  EnableWindow(GetDlgItem(dialog, IDC_UPGRADE_BASTION2), choice.upgradeEnabled);
  EnableWindow(GetDlgItem(dialog, IDC_RESTORE_BASTION1), choice.restoreEnabled);
  return TRUE;  // the default focus
}

void OnOk(HWND dialog) {
  gModeSwitchRequest =
      ChosenSwitch(IsDlgButtonChecked(dialog, IDC_UPGRADE_BASTION2) == BST_CHECKED,
                   IsDlgButtonChecked(dialog, IDC_RESTORE_BASTION1) == BST_CHECKED,
                   gBoardFeatures.dualRomUsable);
  EndDialog(dialog, IDOK);
}

void OnCancel(HWND dialog) {
  gModeSwitchRequest = kSwitchNone;
  EndDialog(dialog, IDCANCEL);
}
}  // namespace

INT_PTR CALLBACK BastionModeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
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

void ShowBastionModeDialog(HWND window) {
  // A dialog that could not be shown chose nothing; an earlier choice must not carry over.
  if (DialogBoxParamA(gInstance, MAKEINTRESOURCEA(IDD_BASTION_MODE), window, BastionModeDialogProc,
                      0) <= 0)
    gModeSwitchRequest = kSwitchNone;
}
