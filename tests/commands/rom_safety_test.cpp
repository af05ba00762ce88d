// Backups, the write plan's answer, the verified write with its write-back, damage found at
// start, repair and restore, against the simulated board.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "commands/command_texts.h"
#include "commands/dual_bios_switch.h"
#include "commands/flash_roms.h"
#include "commands/rom_repair.h"
#include "commands/rom_restore.h"
#include "commands/skin_update.h"
#include "commands_fixture.h"

namespace {
using namespace WorkFiles;

class RomSafetyTest : public CommandsTest {
 public:
  std::set<std::string> Backups() const {
    std::set<std::string> names;
    if (fs::is_directory(dir_ / kBackupFolder))
      for (const auto& entry : fs::directory_iterator(dir_ / kBackupFolder))
        names.insert(entry.path().filename());
    return names;
  }
  std::vector<char> Backup(const std::string& name) const { return Contents(dir_ / kBackupFolder / name); }
  // An update of the Cadenza skin in ROM 1, confirmed, written and verified.
  void UpdateRom1Cadenza() {
    LoadPicture();
    host_.target = kTargetRom1Cadenza;
    ASSERT_EQ(RunSkinUpdate(host_), 1) << testing::PrintToString(host_.Texts());
  }
  // Opens the board again, as the next start of the program does.
  void Restart() {
    OpenBoard();
    host_ = RecordingHost();
    ASSERT_EQ(RunStartUp(host_, *board_), 1);
  }
  // The first 16-byte piece from which ROM 1's new image differs from its old one.
  static size_t FirstChange(const std::vector<char>& before, const std::vector<char>& after, bool oldErased) {
    for (size_t at = 0; at + 16 <= before.size(); at += 16) {
      const bool differs = !std::equal(before.begin() + at, before.begin() + at + 16, after.begin() + at);
      const bool erased = std::all_of(before.begin() + at, before.begin() + at + 16,
                                      [](char c) { return static_cast<uint8_t>(c) == 0xFF; });
      if (differs && erased == oldErased) return at;
    }
    return 0;
  }
  // The image a Cadenza update of ROM 1 writes on the board whose ROM 1 an upgrade to level 2
  // has left without skins: the new module lands where ROM 1 was erased.
  std::vector<char> NewRom1() {
    UseBoard("bastion-level2");
    StartUp();
    UpdateRom1Cadenza();
    const std::vector<char> image = Work(kRom1Image);
    TearDown();
    SetUp();
    return image;
  }
};

TEST_F(RomSafetyTest, EachDistinctRomContentIsBackedUpOnce) {
  UseBoard("default");
  StartUp();
  const std::set<std::string> first = Backups();
  ASSERT_EQ(first.size(), 1u) << "the default board's ROMs are alike: one file holds both";
  EXPECT_EQ(Backup(*first.begin()), Rom(1));
  EXPECT_EQ(first.begin()->rfind("KV8-ProII_V1.3_071204_ROM1_", 0), 0u) << *first.begin();
  EXPECT_EQ(RomRecordOf(2).backupFile, *first.begin());

  Restart();
  EXPECT_EQ(Backups(), first);
  UpdateRom1Cadenza();
  ASSERT_EQ(FlashRoms(host_, *board_), 1);
  Restart();
  std::set<std::string> added;
  for (const std::string& name : Backups())
    if (!first.count(name)) added.insert(name);
  ASSERT_EQ(added.size(), Rom(1) == Rom(2) ? 1u : 2u) << testing::PrintToString(Backups());
  for (const std::string& name : added) {
    const int rom = name.find("_ROM2_") != std::string::npos ? 2 : 1;
    EXPECT_EQ(Backup(name), Rom(rom)) << name;
  }
}

TEST_F(RomSafetyTest, ABackupThatCannotBeSavedIsToldAndThePlanSaysSo) {
  UseBoard("single-256k");
  std::ofstream(dir_ / kBackupFolder) << "a file where the folder should be";
  ASSERT_EQ(RunStartUp(host_, *board_), 1);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{BackupFailedText(1)});
  host_ = RecordingHost();
  LoadPicture();
  host_.target = kTargetRom1Cadenza;
  host_.confirm = false;
  const std::vector<char> work = Work(kRom1Image);
  EXPECT_EQ(RunSkinUpdate(host_), 0);
  ASSERT_EQ(host_.plans.size(), 1u);
  EXPECT_NE(host_.plans[0].find("No backup"), std::string::npos) << host_.plans[0];
  EXPECT_EQ(Work(kRom1Image), work) << "No leaves the images as they were";
  EXPECT_EQ(Rom(1), work);
  EXPECT_EQ(gUiPhase, kPhaseReady);
}

TEST_F(RomSafetyTest, AFaultThatARetryGetsPastStillEndsWrittenAndVerified) {
  UseBoard("default", "write_fail_at=0x20000\nwrite_fail_times=2\n");
  StartUp();
  UpdateRom1Cadenza();
  ASSERT_EQ(FlashRoms(host_, *board_), 1) << testing::PrintToString(host_.Texts());
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{WrittenAndVerifiedText("ROM 2 and ROM 1")});
  EXPECT_EQ(Rom(1), Work(kRom1Image));
  EXPECT_EQ(gRebootFlag, 1);
}

// A persistent bad spot that only the new content meets: ROM 1 gets its old content back.
TEST_F(RomSafetyTest, APersistentFaultLeavesTheRomAsItWasAndTellsSo) {
  const std::vector<char> newRom1 = NewRom1();
  UseBoard("bastion-level2");
  const std::vector<char> oldRom1 = Rom(1);
  const size_t spot = FirstChange(oldRom1, newRom1, true);
  ASSERT_NE(spot, 0u);
  TearDown();
  SetUp();
  UseBoard("bastion-level2", "write_fail_at=" + std::to_string(spot) + "\n");
  StartUp();
  UpdateRom1Cadenza();
  const std::vector<char> newRom2 = Work(kRom2Image);
  EXPECT_EQ(FlashRoms(host_, *board_), 0);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{WriteFailedText(1, true, true, "ROM 2")});
  EXPECT_EQ(Rom(2), newRom2);
  EXPECT_EQ(Rom(1), oldRom1);
  EXPECT_EQ(gRebootFlag, 0);
  EXPECT_FALSE(host_.closed);
  EXPECT_FALSE(RomRecordOf(1).damaged);
  EXPECT_EQ(Work(kRom1Image), oldRom1) << "the window goes on from what the ROMs hold";
  EXPECT_EQ(gUiPhase, kPhaseReady);
}

TEST_F(RomSafetyTest, AFaultThatDefeatsTheWriteBackMarksTheRomDamaged) {
  // The first byte the update changes: the write-back must write it too.
  UseBoard("default");
  StartUp();
  const std::vector<char> oldRom1 = Rom(1);
  UpdateRom1Cadenza();
  const size_t spot = FirstChange(oldRom1, Work(kRom1Image), false);
  TearDown();
  SetUp();
  UseBoard("default", "write_fail_at=" + std::to_string(spot) + "\n");
  StartUp();
  UpdateRom1Cadenza();
  EXPECT_EQ(FlashRoms(host_, *board_), 0);
  ASSERT_FALSE(host_.shown.empty());
  EXPECT_EQ(host_.shown[0].text, WriteFailedText(1, false, true, "ROM 2"));
  EXPECT_NE(host_.shown[0].text.find("Do not restart the PC"), std::string::npos);
  EXPECT_TRUE(RomRecordOf(1).damaged);
  EXPECT_EQ(gRebootFlag, 0);
  host_ = RecordingHost();
  LoadPicture();
  host_.target = kTargetRom2Cadenza;
  EXPECT_EQ(RunSkinUpdate(host_), 0);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{RepairFirstText()});
}

// The power cut ends the process at once: it strikes in a child, the next start finds the ROM.
TEST_F(RomSafetyTest, APowerCutIsFoundAtTheNextStartAndRepaired) {
  struct Case {
    const char* source;
    bool keepBackups;
  };
  for (const Case& c : {Case{"backup", true}, Case{"ROM 2", false}}) {
    SCOPED_TRACE(c.source);
    TearDown();
    SetUp();
    UseBoard("default", "power_cut_at=0x30000\n");
    StartUp();
    const std::vector<char> before = Rom(1);
    UpdateRom1Cadenza();
    EXPECT_EXIT(FlashRoms(host_, *board_), testing::ExitedWithCode(99), "");
    EXPECT_NE(Rom(1), before);
    // ROM 2 has lost its Cadenza skin but runs the same system BIOS: repair from it leaves ROM 1
    // as ROM 2 is; from the backup, as ROM 1 was.
    const std::vector<char> expected = c.keepBackups ? before : Rom(2);
    Restart();
    if (!c.keepBackups) fs::remove_all(dir_ / kBackupFolder);
    EXPECT_EQ(host_.Texts(), std::vector<std::string>{DamagedAtStartText(1)});
    EXPECT_TRUE(RomRecordOf(1).damaged);
    host_ = RecordingHost();
    ASSERT_EQ(RunRepairRom(host_, *board_), 1) << testing::PrintToString(host_.Texts());
    ASSERT_EQ(host_.asked.size(), 1u);
    EXPECT_NE(host_.asked[0].find(c.keepBackups ? "its backup KV8-ProII" : "ROM 2, which"), std::string::npos)
        << host_.asked[0];
    ASSERT_EQ(host_.plans.size(), 1u);
    EXPECT_NE(host_.plans[0].find("damaged; the whole ROM is replaced"), std::string::npos) << host_.plans[0];
    EXPECT_EQ(host_.plans[0].find("ROM 2:"), std::string::npos) << "only ROM 1 is written";
    EXPECT_EQ(Rom(1), expected);
    EXPECT_EQ(host_.Texts(), std::vector<std::string>{WrittenAndVerifiedText("ROM 1")});
  }
}

TEST_F(RomSafetyTest, TheGeneratedDamagedBoardIsToldAtStartAndRepairedFromRom2) {
  UseBoard("damaged-rom1");
  ASSERT_EQ(RunStartUp(host_, *board_), 1);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{DamagedAtStartText(1)});
  host_ = RecordingHost();
  host_.modeSwitch = kSwitchUpgrade;
  EXPECT_EQ(RunDualBiosSwitch(host_, *board_), 0);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{RepairFirstText()});
  host_ = RecordingHost();
  ASSERT_EQ(RunRepairRom(host_, *board_), 1) << testing::PrintToString(host_.Texts());
  EXPECT_EQ(Rom(1), Rom(2));
  Restart();
  EXPECT_TRUE(host_.shown.empty()) << testing::PrintToString(host_.Texts());
}

TEST_F(RomSafetyTest, NoRepairSourceAndNothingToRepairAreTold) {
  UseBoard("default");
  StartUp();
  EXPECT_EQ(RunRepairRom(host_, *board_), 0);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{NothingToRepairText()});
  TearDown();
  SetUp();
  UseBoard("damaged-rom1");
  fs::copy_file(dir_ / "board" / "rom1.bin", dir_ / "board" / "rom2.bin",
                fs::copy_options::overwrite_existing);
  Restart();
  host_ = RecordingHost();
  const std::vector<char> rom1 = Rom(1);
  EXPECT_EQ(RunRepairRom(host_, *board_), 0);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{NoRepairSourceText(1)});
  EXPECT_EQ(Rom(1), rom1);
}

TEST_F(RomSafetyTest, ARomImageIsTakenOnlyWhole_AndRestoresTheChosenRoms) {
  UseBoard("default");
  StartUp();
  const std::string first = RomRecordOf(1).backupFile;
  UpdateRom1Cadenza();
  ASSERT_EQ(FlashRoms(host_, *board_), 1);
  const std::vector<char> original = Backup(first);
  ASSERT_NE(Rom(1), original);
  Restart();
  host_ = RecordingHost();

  const fs::path shortFile = dir_ / "short.bin", badFile = dir_ / "bad.bin";
  std::vector<char> cut(original.begin(), original.begin() + 0x10000), bad = original;
  bad[bad.size() / 3] ^= 0x33;
  std::ofstream(shortFile, std::ios::binary).write(cut.data(), cut.size());
  std::ofstream(badFile, std::ios::binary).write(bad.data(), bad.size());
  EXPECT_FALSE(LoadRomImageFile(host_, *board_, shortFile.c_str(), "short.bin"));
  EXPECT_FALSE(LoadRomImageFile(host_, *board_, badFile.c_str(), "bad.bin"));
  EXPECT_EQ(host_.Texts(), (std::vector<std::string>{RomImageRefusedText("short.bin", kRomImageSizeReason),
                                                     RomImageRefusedText("bad.bin", kRomImageCheckReason)}));
  EXPECT_TRUE(gLoadedRomImage.bytes.empty());

  host_ = RecordingHost();
  const std::string path = (dir_ / kBackupFolder / first).string();
  ASSERT_TRUE(LoadRomImageFile(host_, *board_, path.c_str(), first.c_str()));
  EXPECT_TRUE(IsRomImageFileName(first.c_str()));
  EXPECT_FALSE(IsRomImageFileName("logo.gif"));
  host_.yes = true;  // both ROMs
  ASSERT_EQ(RunRomRestore(host_, *board_), 1) << testing::PrintToString(host_.Texts());
  EXPECT_EQ(host_.asked,
            (std::vector<std::string>{RestoreRomQuestion(1, first), RestoreRomQuestion(2, first)}));
  EXPECT_EQ(Rom(1), original);
  EXPECT_EQ(Rom(2), original);
}
}  // namespace
