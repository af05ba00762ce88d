#include "ui/target_dialog.h"

#include "resource.h"
#include "state/program_state.h"
#include "ui/choice_dialog.h"
#include "ui/target_choice.h"

namespace {
void Offer(HWND dialog) {
  const TargetChoice choice = DecideTargetChoice(gBoardFeatures, gSpaceTable);
  if (choice.checkedId) CheckDlgButton(dialog, choice.checkedId, BST_CHECKED);
  for (int i = 0; i < kTargetButtonCount; ++i)
    if (!choice.enabled[i]) EnableWindow(GetDlgItem(dialog, kTargetButtons[i].id), FALSE);
}

void Record(HWND dialog) {
  bool checked[kTargetButtonCount], enabled[kTargetButtonCount];
  for (int i = 0; i < kTargetButtonCount; ++i) {
    checked[i] = IsDlgButtonChecked(dialog, kTargetButtons[i].id) == BST_CHECKED;
    enabled[i] = IsWindowEnabled(GetDlgItem(dialog, kTargetButtons[i].id)) != FALSE;
  }
  gSkinTarget = ChosenTarget(checked, enabled);
}

void RecordNone() { gSkinTarget = kTargetNone; }

const ChoiceDialog kTargetDialog = {IDD_TARGET, TargetDialogProc, Offer, Record, RecordNone};
}  // namespace

INT_PTR CALLBACK TargetDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return HandleChoiceDialog(kTargetDialog, dialog, message, wParam);
}

void ShowTargetDialog(HWND window) { ShowChoiceDialog(kTargetDialog, window); }
