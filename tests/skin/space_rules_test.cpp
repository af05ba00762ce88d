#include "skin/space_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct DualCase {
  uint32_t romSize;
  int supportsBastion;
  int32_t usable;
};

class DualRomUsable : public testing::TestWithParam<DualCase> {};

TEST_P(DualRomUsable, NeedsBastionAndAtLeast512KiB) {
  const DualCase& c = GetParam();
  EXPECT_EQ(NarrowDualRomUsable(c.romSize, c.supportsBastion), c.usable)
      << std::hex << c.romSize << " support " << c.supportsBastion;
}

INSTANTIATE_TEST_SUITE_P(Cases, DualRomUsable,
                         testing::Values(DualCase{0x40000, 1, 0}, DualCase{0x60000, 1, 0},
                                         DualCase{0x70000, 1, 0}, DualCase{0x7FFFF, 1, 0},
                                         DualCase{0x80000, 1, 1}, DualCase{0x100000, 1, 1},
                                         DualCase{0x80000, 0, 0},
                                         // Any nonzero answer means the feature is there.
                                         DualCase{0x80000, 2, 1}, DualCase{0x80000, -1, 1}),
                         [](const testing::TestParamInfo<DualCase>& info) {
                           return "Size" + std::to_string(info.param.romSize) + "Support" +
                                  std::to_string(info.param.supportsBastion + 1);
                         });

// Free space of one ROM image: untouched, with the Prism skin, full-screen logo and further
// picture released, and with the Cadenza skin released.
struct RomSpace {
  uint32_t image;
  uint32_t prism;
  uint32_t cadenza;
};

struct ModeCase {
  const char* name;
  int32_t usable;
  RomSpace rom1;
  RomSpace rom2;
  int32_t mode;
};

class DualBiosModeRule : public testing::TestWithParam<ModeCase> {};

TEST_P(DualBiosModeRule, ComparesTheImagesWithEveryPictureReleased) {
  const ModeCase& c = GetParam();
  SpaceTable table = {};
  table.rom1Image = c.rom1.image;
  table.rom1Prism = c.rom1.prism;
  table.rom1Cadenza = c.rom1.cadenza;
  table.rom2Image = c.rom2.image;
  table.rom2Prism = c.rom2.prism;
  table.rom2Cadenza = c.rom2.cadenza;
  EXPECT_EQ(DecideDualBiosMode(c.usable, table), c.mode);
}

constexpr uint32_t kUnknown = kFreeSpaceUnknown;

// Pictures in a board's two equal ROMs: a 0x3000-byte Prism skin and a 0x800-byte Cadenza skin
// over 0x1000 free bytes. After a Prism update of ROM 1 with a 0x2000-byte skin, ROM 1 has
// 0x2000 free and ROM 2 (its Prism skin released) 0x4000; after a Cadenza update of ROM 2 with a
// 0x500-byte skin, ROM 2 has 0x1300 free.
INSTANTIATE_TEST_SUITE_P(
    Cases, DualBiosModeRule,
    testing::Values(
        ModeCase{"SingleRom", 0, {0x1000, 0x4000, 0x1800}, {0x2000, 0x5000, 0x2800}, 1},
        ModeCase{"EqualImages", 1, {0x1000, 0x4000, 0x1800}, {0x1000, 0x4000, 0x1800}, 1},
        ModeCase{"AfterPrismUpdateOfRom1", 1, {0x2000, 0x4000, 0x2800}, {0x4000, 0x4000, 0x4800}, 1},
        ModeCase{"AfterCadenzaUpdateOfRom2", 1, {0x1000, 0x4000, 0x1800}, {0x1300, 0x4300, 0x1800}, 1},
        ModeCase{"OtherBiosInRom2", 1, {0x1000, 0x4000, 0x1800}, {0x1400, 0x1400, 0x1400}, 2},
        ModeCase{"SameFreeSpaceOtherBios", 1, {0x1000, 0x4000, 0x1800}, {0x1000, 0x1000, 0x1000}, 2},
        ModeCase{"Rom1QueryFailed", 1, {kUnknown, 0x4000, 0x1800}, {0x1400, 0x1400, 0x1400}, 1},
        ModeCase{"Rom1ProbeFailed", 1, {0x1000, kUnknown, 0x1800}, {0x1400, 0x1400, 0x1400}, 1},
        ModeCase{"Rom2QueryFailed", 1, {0x1000, 0x4000, 0x1800}, {kUnknown, kUnknown, kUnknown}, 1}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

struct NameCase {
  const char* model;
  const char* version;
  const char* line;
};

class BiosNameLineText : public testing::TestWithParam<NameCase> {};

TEST_P(BiosNameLineText, IsModelCommaVersionCutToFit) {
  const NameCase& c = GetParam();
  char line[kBiosNameLineSize];
  std::memset(line, 0xCC, sizeof line);
  std::strcpy(line, c.model);
  AppendBiosVersion(line, c.version);
  EXPECT_STREQ(line, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BiosNameLineText,
    testing::Values(NameCase{"W6330VMS", "V1.2 052103", "W6330VMS, V1.2 052103"},
                    NameCase{"W6330VMS", "", "W6330VMS, "},
                    NameCase{"W6330VMS-EXTENDED", "V1.2 052103 beta", "W6330VMS-EXTENDED, V1.2 052103 "},
                    NameCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "V1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"}),
    [](const testing::TestParamInfo<NameCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
