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

struct ModeCase {
  const char* name;
  int32_t usable;
  uint32_t rom1Image;
  uint32_t rom2Image;
  int32_t mode;
};

class DualBiosModeRule : public testing::TestWithParam<ModeCase> {};

TEST_P(DualBiosModeRule, ComparesTheUntouchedImages) {
  const ModeCase& c = GetParam();
  EXPECT_EQ(DecideDualBiosMode(c.usable, c.rom1Image, c.rom2Image), c.mode);
}

INSTANTIATE_TEST_SUITE_P(Cases, DualBiosModeRule,
                         testing::Values(ModeCase{"SingleRom", 0, 0x1000, 0x2000, 1},
                                         ModeCase{"EqualSpace", 1, 0x1000, 0x1000, 1},
                                         ModeCase{"DifferentSpace", 1, 0x1000, 0x2000, 2},
                                         ModeCase{"Rom1QueryFailed", 1, kFreeSpaceUnknown, 0x2000, 1},
                                         ModeCase{"Rom2QueryFailed", 1, 0x1000, kFreeSpaceUnknown, 1}),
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
