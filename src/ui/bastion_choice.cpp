#include "ui/bastion_choice.h"

#include "resource.h"
#include "state/program_state.h"

BastionChoice DecideBastionChoice(int32_t dualRomUsable, int32_t dualBiosMode) {
  const bool level1 = dualBiosMode == 1;
  BastionChoice choice = {level1 ? IDC_UPGRADE_BASTION2 : IDC_RESTORE_BASTION1, level1, !level1};
  if (!dualRomUsable) choice.upgradeEnabled = choice.restoreEnabled = false;
  return choice;
}

int32_t ChosenSwitch(bool upgradeChecked, bool restoreChecked, int32_t dualRomUsable) {
  if (!dualRomUsable) return kSwitchNone;
  if (upgradeChecked) return kSwitchUpgrade;
  return restoreChecked ? kSwitchRestore : kSwitchNone;
}
