#include "ui/panel_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr uint32_t kUnknown = kFreeSpaceUnknown;

enum Line { kName, kMode, kFullScreen, kPrism, kCadenza, kFile, kSize };

// A ready single-ROM board with every feature, no picture loaded.
struct Fixture {
  BoardFeatures features{1, 0, 1, 1, 14, 15};
  SpaceTable table{0x8000, 0x4000, 0x2000, 0x6000, 0, 0, 0, 0, 1};
  LoadedPicture picture{};

  std::string Value(Line line) const {
    return FormatPanelValues(features, table, picture, "W6330VMS, V1.2").line[line];
  }
};

struct ValueCase {
  const char* name;
  void (*setUp)(Fixture&);
  Line line;
  const char* text;
};

class PanelValue : public testing::TestWithParam<ValueCase> {};

TEST_P(PanelValue, ShowsTheStateAsText) {
  Fixture fixture;
  GetParam().setUp(fixture);
  EXPECT_EQ(fixture.Value(GetParam().line), GetParam().text);
}

void Dual(Fixture& f) {
  f.features.dualRomUsable = 1;
  f.table.rom2Image = 0x9000;
  f.table.rom2Prism = 8192;
  f.table.rom2Cadenza = 1024;
  f.table.rom2FullScreen = 0x5000;
  f.table.dualBiosMode = 2;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelValue,
    testing::Values(
        ValueCase{"NameLine", [](Fixture&) {}, kName, "W6330VMS, V1.2"},
        ValueCase{"Mode1", [](Fixture&) {}, kMode, "Bastion BIOS 1"},
        ValueCase{"Mode2", Dual, kMode, "Bastion BIOS 2"},
        ValueCase{"ModeNotDecided", [](Fixture& f) { f.table.dualBiosMode = 0; }, kMode, "Unknown"},
        ValueCase{"Prism2047Bytes", [](Fixture& f) { f.table.rom1Prism = 2047; }, kPrism, "2.00 KB"},
        ValueCase{"Prism2048Bytes", [](Fixture& f) { f.table.rom1Prism = 2048; }, kPrism, "2.00 KB"},
        ValueCase{"PrismBothRoms",
                  [](Fixture& f) {
                    Dual(f);
                    f.table.rom1Prism = 16384;
                  },
                  kPrism, "16.0 KB(BIOS 1), 8.0 KB(BIOS 2)"},
        ValueCase{"CadenzaBothRoms", Dual, kCadenza, "8.0 KB(BIOS 1), 1.0 KB(BIOS 2)"},
        ValueCase{"Rom2ReportFailedShowsRom1Alone",
                  [](Fixture& f) {
                    Dual(f);
                    f.table.rom2Image = kUnknown;
                  },
                  kPrism, "16.00 KB"},
        ValueCase{"PrismUnsupported", [](Fixture& f) { f.features.prismSkin = 0; }, kPrism, "Unavailable"},
        ValueCase{"CadenzaUnsupported", [](Fixture& f) { f.features.cadenzaSkin = 0; }, kCadenza,
                  "Unavailable"},
        ValueCase{"FullScreen", [](Fixture&) {}, kFullScreen, "24.00 KB"},
        ValueCase{"FullScreenUnsupported", [](Fixture& f) { f.features.fullScreenLogo = 0; }, kFullScreen,
                  "Unavailable"},
        ValueCase{"FullScreenWhenRom1ImageFailed", [](Fixture& f) { f.table.rom1Image = kUnknown; },
                  kFullScreen, "Unavailable"},
        ValueCase{"FailedFullScreenQueryShown", [](Fixture& f) { f.table.rom1FullScreen = kUnknown; },
                  kFullScreen, "Unknown"},
        ValueCase{"FailedPrismQueryShown", [](Fixture& f) { f.table.rom1Prism = kUnknown; }, kPrism,
                  "Unknown"},
        ValueCase{"FailedRom2CadenzaQueryShown",
                  [](Fixture& f) {
                    Dual(f);
                    f.table.rom2Cadenza = kUnknown;
                  },
                  kCadenza, "8.0 KB(BIOS 1), Unknown(BIOS 2)"},
        ValueCase{"NoPictureFile", [](Fixture&) {}, kFile, "None"},
        ValueCase{"NoPictureSize", [](Fixture&) {}, kSize, "None"},
        ValueCase{"PictureFile",
                  [](Fixture& f) {
                    std::strcpy(f.picture.fileName, "logo.gif");
                    f.picture.compressedSize = 16384;
                  },
                  kFile, "logo.gif"},
        ValueCase{"PictureSize", [](Fixture& f) { f.picture.compressedSize = 16384; }, kSize,
                  "16384 Bytes (16.00 KB)"},
        ValueCase{"PictureSizeRounded", [](Fixture& f) { f.picture.compressedSize = 1000; }, kSize,
                  "1000 Bytes (0.98 KB)"}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST(PanelTextTest, EveryBusyPhaseHasItsMessageAndReadyHasNone) {
  EXPECT_STREQ(PhaseText(kPhaseLoading), "Loading BIOS ROM information, please wait .....");
  EXPECT_STREQ(PhaseText(kPhaseResolvingRom2), "Resolving BIOS ROM 2 information, please wait .....");
  EXPECT_STREQ(PhaseText(kPhaseResolvingRom1), "Resolving BIOS ROM 1 information, please wait .....");
  EXPECT_STREQ(PhaseText(kPhaseCheckingImage), "Checking image file, please wait .....");
  EXPECT_STREQ(PhaseText(kPhaseUpdatingSkin), "Updating skin to BIOS ROM, please wait .....");
  EXPECT_STREQ(PhaseText(kPhaseUpgradingBastion),
               "Upgrading to Bastion BIOS II technology, please wait .....");
  EXPECT_STREQ(PhaseText(kPhaseRestoringBastion),
               "Restoring to Bastion BIOS I technology, please wait .....");
  EXPECT_EQ(PhaseText(kPhaseReady), nullptr);
  EXPECT_EQ(PhaseText(-7), nullptr);
  EXPECT_EQ(PhaseText(2), nullptr);
}

TEST(PanelTextTest, FileNameWithoutTerminatorStaysInsideItsField) {
  Fixture fixture;
  std::memset(fixture.picture.fileName, 'a', sizeof fixture.picture.fileName);
  fixture.picture.compressedSize = 1;
  EXPECT_EQ(fixture.Value(kFile), std::string(sizeof fixture.picture.fileName, 'a'));
}

}  // namespace

namespace {
TEST(PanelRomMarks, ADamagedRomAndALoadedRomImageAreShown) {
  BoardFeatures features{1, 1, 1, 1, 14, 15};
  SpaceTable table{};
  LoadedPicture picture{};
  RomRecord sound, damaged;
  damaged.damaged = true;
  LoadedRomImage none, image;
  image.fileName = "KV8_ROM1.bin";
  image.bytes.assign(524288, 0xFF);
  struct Case {
    const RomRecord& rom1;
    const RomRecord& rom2;
    const LoadedRomImage& image;
    const char* name;
    const char* file;
    const char* size;
  };
  const Case cases[] = {
      {sound, sound, none, "W6330VMS, V1.2", "None", "None"},
      {damaged, sound, none, "W6330VMS, V1.2  (ROM 1 damaged)", "None", "None"},
      {sound, damaged, image, "W6330VMS, V1.2  (ROM 2 damaged)", "ROM image KV8_ROM1.bin",
       "524288 Bytes (whole ROM)"},
      {damaged, damaged, none, "W6330VMS, V1.2  (ROM 1 and ROM 2 damaged)", "None", "None"},
  };
  for (const Case& c : cases) {
    PanelValues values = FormatPanelValues(features, table, picture, "W6330VMS, V1.2");
    MarkRomState(values, c.rom1, c.rom2, c.image);
    EXPECT_EQ(values.line[0], c.name);
    EXPECT_EQ(values.line[5], c.file);
    EXPECT_EQ(values.line[6], c.size);
  }
}
}  // namespace
