// What the Bastion BIOS mode dialog offers and records: portable, tested natively.
#ifndef LUMORA_UI_BASTION_CHOICE_H
#define LUMORA_UI_BASTION_CHOICE_H

#include <cstdint>

struct BastionChoice {
  int checkedId;        // the radio button checked on opening
  bool upgradeEnabled;  // "Upgrade to Bastion BIOS 2 technology"
  bool restoreEnabled;  // "Restore to Bastion BIOS 1 technology"
};

// Only the move away from the current mode is offered: the upgrade in Bastion BIOS 1 mode, the
// restore in any other (2, or 0 when the analysis stopped early); neither without a usable
// second ROM.
BastionChoice DecideBastionChoice(int32_t dualRomUsable, int32_t dualBiosMode);

// The ModeSwitchRequestValue that OK records: the upgrade when its button is checked, else the
// restore when its button is; always kSwitchNone without a usable second ROM.
int32_t ChosenSwitch(bool upgradeChecked, bool restoreChecked, int32_t dualRomUsable);

#endif
