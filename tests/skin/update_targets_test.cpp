// The update targets, as the slot table and the update's release order make them: space field
// and message, the releases run on both images, the picture copy and where it is added; and the
// space check's unsigned comparison.
#include "skin/update_targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/edit_rule.h"

namespace {

// One expected table entry, written out as literals so that the program's table is compared with
// independent values and not with itself. `field` is a pointer to member: it names the counter
// that belongs to the target without needing a filled table.
struct TargetRow {
  int32_t target;
  uint32_t SpaceTable::*field;
  const char* message;
  std::vector<std::string> releases;
  const char* copy;
  const char* addSwitch;
  const char* image;
  bool centring;
  bool asksSize;
};
// gtest finds this through the namespace of TargetRow, so it has to stay beside the struct; a
// failing case then prints as "target 3" instead of raw bytes.
void PrintTo(const TargetRow& row, std::ostream* out) { *out << "target " << row.target; }

// The order and the leading spaces count, since the vectors are compared element by element.
const std::vector<std::string> kLogoAndPrism = {" /logo release", " /logo1 release", " /logo2 release"};

class UpdateTargetTest : public testing::TestWithParam<TargetRow> {};

TEST_P(UpdateTargetTest, RowMatchesTheTarget) {
  const TargetRow& want = GetParam();
  const UpdateTarget* row = FindUpdateTarget(want.target);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->spaceField(), want.field);
  EXPECT_STREQ(row->spaceMessage, want.message);
  std::vector<std::string> releases;
  for (const PictureSlot* slot : row->releases()) releases.push_back(slot->releaseSwitch);
  EXPECT_EQ(releases, want.releases);
  EXPECT_STREQ(row->slot().workFile, want.copy);
  EXPECT_STREQ(row->slot().addSwitch, want.addSwitch);
  EXPECT_STREQ(row->receivingImage(), want.image);
  EXPECT_EQ(row->offersCentring, want.centring);
  EXPECT_EQ(row->asksFullScreenSize, want.asksSize);
}

// Targets 1 and 3, 2 and 4, and 5 and 6 are pairs that differ only in the ROM: the space field,
// "first" or "second" in the message, and the image (123 or 323 in its name).
INSTANTIATE_TEST_SUITE_P(
    Targets, UpdateTargetTest,
    testing::Values(TargetRow{1, &SpaceTable::rom1Prism, "Space insufficient in first BIOS ROM(000)!",
                              kLogoAndPrism, "Prism", " /logo1 ", "~tt@123!.tmp", false, true},
                    TargetRow{2,
                              &SpaceTable::rom1Cadenza,
                              "Space insufficient in first BIOS ROM(001)!",
                              {" /logo7 release"},
                              "Cadenza",
                              " /logo7 ",
                              "~tt@123!.tmp",
                              false,
                              false},
                    TargetRow{3, &SpaceTable::rom2Prism, "Space insufficient in second BIOS ROM(000)!",
                              kLogoAndPrism, "Prism", " /logo1 ", "~tt@323!.tmp", false, true},
                    TargetRow{4,
                              &SpaceTable::rom2Cadenza,
                              "Space insufficient in second BIOS ROM(001)!",
                              {" /logo7 release"},
                              "Cadenza",
                              " /logo7 ",
                              "~tt@323!.tmp",
                              false,
                              false},
                    TargetRow{5, &SpaceTable::rom1FullScreen, "Space insufficient in first BIOS ROM(002)!",
                              kLogoAndPrism, "FullScr", " /logo ", "~tt@123!.tmp", true, false},
                    TargetRow{6, &SpaceTable::rom2FullScreen, "Space insufficient in second BIOS ROM(002)!",
                              kLogoAndPrism, "FullScr", " /logo ", "~tt@323!.tmp", true, false}));

TEST(UpdateTargetTest, NoRowForNoTargetOrAnUnknownOne) {
  // 0 and 7 lie just outside the range 1 to 6.
  for (int32_t target : {0, 7, -1}) EXPECT_EQ(FindUpdateTarget(target), nullptr) << target;
}

TEST(PictureFitsTest, ComparesUnsignedSoEqualFitsOneMoreDoesNotAndAFailedQueryNeverBlocks) {
  const UpdateTarget& cadenza = *FindUpdateTarget(kTargetRom1Cadenza);
  // In the last case a signed comparison would read 0x80000000 as negative and refuse a picture
  // that has one byte to spare. The kFreeSpaceUnknown case takes a huge size to show that an
  // unknown amount of room lets it through.
  struct {
    uint32_t free, size;
    bool fits;
  } cases[] = {
      {16384, 16384, true},
      {16384, 16385, false},
      {0, 1, false},
      {kFreeSpaceUnknown, 0xFFFFFFFEu, true},
      {0x80000000u, 0x7FFFFFFFu, true},
  };
  for (const auto& c : cases) {
    SpaceTable table = {};
    table.rom1Cadenza = c.free;
    table.rom1Prism = 0xFFFFFFFFu;  // another target's room must not count
    EXPECT_EQ(PictureFits(table, cadenza, c.size), c.fits) << c.free << " " << c.size;
  }
}

// The expected rule is: the image existed, and the tool either did not start or ended with a
// status other than 0. So {true, false, 0} fails despite its zero status, while {false, true, 1}
// does not.
TEST(EditRuleTest, AnEditFailsOnlyOnAnImageThatExisted) {
  struct {
    bool existed, started;
    unsigned long status;
    bool failed;
  } cases[] = {
      {true, true, 0, false},           {true, true, 1, true},   {true, false, 0, true},
      {true, true, 0xFFFFFFFFul, true}, {false, true, 1, false}, {false, false, 0xFFFFFFFFul, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EditFailed(c.existed, c.started, c.status), c.failed)
        << c.existed << c.started << " " << c.status;
}

}  // namespace
