// What the Bastion BIOS mode dialog offers for each mode and board, and what OK records.
#include "ui/bastion_choice.h"

#include <gtest/gtest.h>

#include "resource.h"
#include "state/program_state.h"

namespace {

struct OfferCase {
  int32_t dualRomUsable;
  int32_t mode;
  int checked;
  bool upgrade, restore;  // enabled
};

TEST(BastionChoiceTest, OffersOnlyTheMoveAwayFromTheCurrentMode) {
  const OfferCase cases[] = {
      {1, 1, IDC_UPGRADE_BASTION2, true, false},  {1, 2, IDC_RESTORE_BASTION1, false, true},
      {1, 0, IDC_RESTORE_BASTION1, false, true},  // the analysis stopped before the mode
      {0, 1, IDC_UPGRADE_BASTION2, false, false}, {0, 2, IDC_RESTORE_BASTION1, false, false},
  };
  // Mode 1 checks the upgrade and the other modes check the restore. Without a usable second ROM
  // the check mark still follows the mode, but both buttons are disabled.
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "dual ROM " << c.dualRomUsable << ", mode " << c.mode);
    const BastionChoice choice = DecideBastionChoice(c.dualRomUsable, c.mode);
    EXPECT_EQ(choice.checkedId, c.checked);
    EXPECT_EQ(choice.upgradeEnabled, c.upgrade);
    EXPECT_EQ(choice.restoreEnabled, c.restore);
  }
}

// The last argument is the usable second ROM. A disabled button can still be checked, so the check
// mark alone must not count: (true, false, 1) gives the upgrade, (true, false, 0) gives no switch.
TEST(BastionChoiceTest, OkRecordsTheCheckedSwitchOnlyWithAUsableSecondRom) {
  EXPECT_EQ(ChosenSwitch(true, false, 1), kSwitchUpgrade);
  EXPECT_EQ(ChosenSwitch(false, true, 1), kSwitchRestore);
  EXPECT_EQ(ChosenSwitch(false, false, 1), kSwitchNone);
  EXPECT_EQ(ChosenSwitch(true, false, 0), kSwitchNone);
  EXPECT_EQ(ChosenSwitch(false, true, 0), kSwitchNone);
}

}  // namespace
