// What the target dialog offers: the checked button and the enabled ones for each kind of
// board, and what OK records.
#include "ui/target_choice.h"

#include <gtest/gtest.h>

#include <set>

#include "resource.h"

namespace {

std::set<int> EnabledIds(const TargetChoice& choice) {
  std::set<int> ids;
  for (int i = 0; i < kTargetButtonCount; ++i)
    if (choice.enabled[i]) ids.insert(kTargetButtons[i].id);
  return ids;
}

BoardFeatures Board(int logo, int dual, int prism, int cadenza) {
  BoardFeatures f = {};
  f.fullScreenLogo = logo;
  f.dualRomUsable = dual;
  f.prismSkin = prism;
  f.cadenzaSkin = cadenza;
  return f;
}

struct ChoiceCase {
  const char* name;
  BoardFeatures features;
  int32_t mode;
  int checked;
  std::set<int> enabled;
  uint32_t rom1Image = 0x1000;  // the measured free space of the untouched images
  uint32_t rom2Image = 0x1000;
};
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class TargetChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(TargetChoiceTest, ChecksAndEnablesWhatTheBoardOffers) {
  const ChoiceCase& c = GetParam();
  SpaceTable table = {};
  table.dualBiosMode = c.mode;
  table.rom1Image = c.rom1Image;
  table.rom2Image = c.rom2Image;
  const TargetChoice choice = DecideTargetChoice(c.features, table);
  EXPECT_EQ(choice.checkedId, c.checked);
  EXPECT_EQ(EnabledIds(choice), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TargetChoiceTest,
    testing::Values(
        ChoiceCase{"SingleRomEverything",
                   Board(1, 0, 1, 1),
                   1,
                   IDC_ROM1_FULLSCREEN,
                   {IDC_ROM1_FULLSCREEN, IDC_ROM1_PRISM, IDC_ROM1_CADENZA}},
        ChoiceCase{"DualRomMode2NoLogo",
                   Board(0, 1, 1, 1),
                   2,
                   IDC_ROM2_PRISM,
                   {IDC_ROM1_PRISM, IDC_ROM1_CADENZA, IDC_ROM2_PRISM, IDC_ROM2_CADENZA}},
        ChoiceCase{"DualRomMode1NoLogo",
                   Board(0, 1, 1, 1),
                   1,
                   IDC_ROM1_PRISM,
                   {IDC_ROM1_PRISM, IDC_ROM1_CADENZA, IDC_ROM2_PRISM, IDC_ROM2_CADENZA}},
        // A skin the board lacks is offered in neither ROM.
        ChoiceCase{"LogoButNoSkinsDualRom", Board(1, 1, 0, 0), 1, IDC_ROM1_FULLSCREEN, {IDC_ROM1_FULLSCREEN}},
        ChoiceCase{"PrismButNoCadenzaDualRom",
                   Board(1, 1, 1, 0),
                   1,
                   IDC_ROM1_FULLSCREEN,
                   {IDC_ROM1_FULLSCREEN, IDC_ROM1_PRISM, IDC_ROM2_PRISM}},
        // The preferred button is disabled: the first enabled one in OK's order is checked.
        ChoiceCase{"NoLogoNoPrismMode1",
                   Board(0, 1, 0, 1),
                   1,
                   IDC_ROM1_CADENZA,
                   {IDC_ROM1_CADENZA, IDC_ROM2_CADENZA}},
        // A ROM whose image could not be measured is offered as the panel shows it.
        ChoiceCase{"Rom2NotMeasured",
                   Board(1, 1, 1, 1),
                   1,
                   IDC_ROM1_FULLSCREEN,
                   {IDC_ROM1_FULLSCREEN, IDC_ROM1_PRISM, IDC_ROM1_CADENZA},
                   0x1000,
                   kFreeSpaceUnknown},
        ChoiceCase{"Rom1NotMeasuredNoLogo",
                   Board(1, 0, 1, 1),
                   1,
                   IDC_ROM1_PRISM,
                   {IDC_ROM1_PRISM, IDC_ROM1_CADENZA},
                   kFreeSpaceUnknown},
        ChoiceCase{"SingleRomNoLogoAnalysisStopped",
                   Board(0, 0, 1, 1),
                   0,
                   IDC_ROM1_PRISM,
                   {IDC_ROM1_PRISM, IDC_ROM1_CADENZA}}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(ChosenTargetTest, FirstCheckedEnabledButtonInOkOrder) {
  // kTargetButtons order: 1000, 1002, 1001, 1003, 1004, 1005 -> targets 1, 2, 3, 4, 5, 6.
  const bool all[kTargetButtonCount] = {true, true, true, true, true, true};
  const int32_t expected[kTargetButtonCount] = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < kTargetButtonCount; ++i) {
    bool checked[kTargetButtonCount] = {};
    checked[i] = true;
    EXPECT_EQ(ChosenTarget(checked, all), expected[i]) << kTargetButtons[i].id;
  }
  bool checked[kTargetButtonCount] = {false, false, false, false, true, false};
  bool enabled[kTargetButtonCount] = {true, true, true, true, false, false};
  EXPECT_EQ(ChosenTarget(checked, enabled), kTargetNone);  // a disabled choice records nothing
  bool none[kTargetButtonCount] = {};
  EXPECT_EQ(ChosenTarget(none, all), kTargetNone);
}

}  // namespace
