#include "ui/bastion_dialog.h"

#include "resource.h"
#include "state/program_state.h"
#include "ui/bastion_choice.h"
#include "ui/choice_dialog.h"

namespace {
void Offer(HWND dialog) {
  const BastionChoice choice = DecideBastionChoice(gBoardFeatures.dualRomUsable, gSpaceTable.dualBiosMode);
  CheckDlgButton(dialog, choice.checkedId, BST_CHECKED);
  EnableWindow(GetDlgItem(dialog, IDC_UPGRADE_BASTION2), choice.upgradeEnabled);
  EnableWindow(GetDlgItem(dialog, IDC_RESTORE_BASTION1), choice.restoreEnabled);
}

void Record(HWND dialog) {
  gModeSwitchRequest = ChosenSwitch(IsDlgButtonChecked(dialog, IDC_UPGRADE_BASTION2) == BST_CHECKED,
                                    IsDlgButtonChecked(dialog, IDC_RESTORE_BASTION1) == BST_CHECKED,
                                    gBoardFeatures.dualRomUsable);
}

void RecordNone() { gModeSwitchRequest = kSwitchNone; }

const ChoiceDialog kBastionModeDialog = {IDD_BASTION_MODE, BastionModeDialogProc, Offer, Record, RecordNone};
}  // namespace

INT_PTR CALLBACK BastionModeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return HandleChoiceDialog(kBastionModeDialog, dialog, message, wParam);
}

void ShowBastionModeDialog(HWND window) { ShowChoiceDialog(kBastionModeDialog, window); }
