// The write plan from images before and after an edit, and its confirmation text.
#include "commands/write_plan.h"

#include <gtest/gtest.h>

#include "rom_fixture.h"

namespace {
using fixture::Compressible;
using fixture::ImageWith;
using fixture::Member;

const std::vector<uint8_t> kSystem = fixture::SystemBios(1);
const std::vector<uint8_t> kLevel2System = fixture::SystemBios(9);
const std::vector<uint8_t> kExtension = Member(0x4100, Compressible(12000, 2), "extbios.bin");
const std::vector<uint8_t> kPrism = Member(0x4F01, Compressible(9000, 4), "Prism");
const std::vector<uint8_t> kCadenza = Member(0x4F07, Compressible(5000, 5), "Cadenza");
const std::vector<uint8_t> kLogo = Member(0x4000, Compressible(20000, 6), "FullScr");

// What a module takes in the ROM, its end byte counted, as a picture's measured archive holds one.
size_t Taken(const std::vector<uint8_t>& member) { return member.size() + 1; }
std::string Size(const std::vector<uint8_t>& member) { return std::to_string(Taken(member)); }

// A full-screen logo into ROM 1 of a dual-ROM board: both ROMs lose their Prism skin.
TEST(WritePlanTest, UpdateListsWhatEachRomLosesAndGainsWithItsFreeSpace) {
  const auto rom1Before = ImageWith({kSystem, kExtension, kPrism, kCadenza});
  const auto rom1After = ImageWith({kSystem, kExtension, kCadenza, kLogo});
  const auto rom2Before = ImageWith({kSystem, kExtension, kPrism});
  const auto rom2After = ImageWith({kSystem, kExtension});
  WritePlan plan;
  plan.roms.push_back(PlanRomWrite(2, rom2Before, rom2After, "B_ROM2_x.bin"));
  plan.roms.push_back(PlanRomWrite(1, rom1Before, rom1After, "B_ROM1_x.bin"));
  plan.backupFolder = "C:\\Lumora\\backup\\";
  plan.reason = "The logo excludes the Prism skin.";

  const RomWritePlan& rom1 = plan.roms[1];
  ASSERT_TRUE(rom1.beforeIntact && rom1.afterIntact);
  ASSERT_EQ(rom1.removed.size(), 1u);
  EXPECT_EQ(rom1.removed[0].kind, PlanModuleKind::kPrismSkin);
  EXPECT_EQ(rom1.removed[0].size, Taken(kPrism));
  ASSERT_EQ(rom1.added.size(), 1u);
  EXPECT_EQ(rom1.added[0].kind, PlanModuleKind::kFullScreenLogo);
  EXPECT_EQ(rom1.added[0].size, Taken(kLogo));
  // The figures add up: the free space grows by what is removed and shrinks by what is added.
  EXPECT_EQ(rom1.freeBefore + rom1.removed[0].size - rom1.added[0].size, rom1.freeAfter);
  EXPECT_TRUE(plan.roms[0].added.empty());

  const std::string text = FormatWritePlan(plan);
  const size_t rom2At = text.find("ROM 2:"), rom1At = text.find("ROM 1:");
  ASSERT_NE(rom2At, std::string::npos);
  ASSERT_NE(rom1At, std::string::npos);
  EXPECT_LT(rom2At, rom1At) << "the ROMs are told in the order they are written";
  const std::string rom2Text = text.substr(rom2At, rom1At - rom2At), rom1Text = text.substr(rom1At);
  EXPECT_NE(rom2Text.find("Removes: Prism skin (" + Size(kPrism) + " bytes)"), std::string::npos) << text;
  EXPECT_NE(rom2Text.find("Adds: nothing"), std::string::npos) << text;
  EXPECT_NE(rom2Text.find("Why: The logo excludes the Prism skin.\n"), std::string::npos) << text;
  EXPECT_NE(rom2Text.find("B_ROM2_x.bin"), std::string::npos);
  EXPECT_NE(rom1Text.find("Adds: full-screen logo ("), std::string::npos) << text;
  EXPECT_EQ(rom1Text.find("Why:"), std::string::npos) << "ROM 1 gains the logo" << text;
  EXPECT_NE(rom1Text.find("Free space: "), std::string::npos);
  EXPECT_NE(text.find("Backups are kept in C:\\Lumora\\backup\\"), std::string::npos);
  EXPECT_NE(text.find("No leaves both ROMs as they are."), std::string::npos);
}

// Every module that is no picture is the BIOS level, counted as one.
TEST(WritePlanTest, AnotherBiosLevelIsOneEntryWithTheSumOfItsModules) {
  const auto before = ImageWith({kSystem, kExtension, kPrism});
  const auto after = ImageWith({kLevel2System, kPrism});
  const RomWritePlan plan = PlanRomWrite(2, before, after, "");
  ASSERT_EQ(plan.removed.size(), 1u);
  EXPECT_EQ(plan.removed[0].kind, PlanModuleKind::kBiosLevel);
  EXPECT_EQ(plan.removed[0].size, Taken(kSystem) + Taken(kExtension));
  ASSERT_EQ(plan.added.size(), 1u);
  EXPECT_EQ(plan.added[0].size, Taken(kLevel2System));
  const std::string text = FormatWritePlan({{plan}, "", ""});
  EXPECT_NE(text.find("Removes: BIOS level ("), std::string::npos) << text;
  EXPECT_NE(text.find("No backup"), std::string::npos) << text;
  EXPECT_NE(text.find("No leaves the ROM as it is."), std::string::npos);
}

TEST(WritePlanTest, DamagedAndUnchangedRomsAreToldAsSuch) {
  const auto good = ImageWith({kSystem, kExtension, kCadenza});
  std::vector<uint8_t> damaged = good;
  damaged[kSystem.size() / 2] ^= 0x55;  // inside the system BIOS's data: its CRC no longer holds
  const RomWritePlan repair = PlanRomWrite(1, damaged, good, "b.bin");
  const RomWritePlan same = PlanRomWrite(2, good, good, "b2.bin");
  EXPECT_FALSE(repair.beforeIntact);
  EXPECT_TRUE(repair.afterIntact);
  EXPECT_TRUE(same.unchanged);
  EXPECT_TRUE(same.removed.empty() && same.added.empty());
  const std::string text = FormatWritePlan({{same, repair}, "", ""});
  EXPECT_NE(text.find("ROM 2:\n  Not written: it already holds exactly this content"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("b2.bin"), std::string::npos) << "nothing about a ROM that is not written" << text;
  EXPECT_NE(text.find("damaged; the whole ROM is replaced"), std::string::npos) << text;
  EXPECT_NE(text.find("It will hold: BIOS level (" + std::to_string(Taken(kSystem) + Taken(kExtension))),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Cadenza skin"), std::string::npos) << text;
}

// Another board's BIOS is named as its image states it, or said to be unreadable: never blank.
TEST(WritePlanTest, AnotherBoardsBiosIsNamedOrSaidToBeUnread) {
  RomWritePlan rom =
      PlanRomWrite(1, ImageWith({kSystem, kExtension}), ImageWith({kLevel2System, kExtension}), "b.bin");
  rom.foreignBios = true;
  const struct {
    const char* identity;
    const char* line;
  } cases[] = {
      {"Award Modular BIOS v6.00PG, 06/13/2001-694X-686A-6A6LJM4BC-00",
       "  ANOTHER BIOS: \"Award Modular BIOS v6.00PG, 06/13/2001-694X-686A-6A6LJM4BC-00\" is a system BIOS "
       "that "
       "this board has never held (not in its ROMs, its backups or its level-2 images). It may not start "
       "this "
       "PC.\n"},
      {"",
       "  ANOTHER BIOS: its system BIOS is none that this board has held (not in its ROMs, its backups or "
       "its "
       "level-2 images), and its model and version could not be read. It may not start this PC.\n"},
  };
  for (const auto& c : cases) {
    rom.foreignBiosIdentity = c.identity;
    const std::string text = FormatWritePlan({{rom}, "", ""});
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
    EXPECT_EQ(text.find("\"\""), std::string::npos) << text;
  }
}
}  // namespace
