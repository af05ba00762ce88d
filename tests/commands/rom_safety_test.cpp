// Backups, the write plan's answer, the verified write with its write-back, damage found at
// start, repair and restore, against the simulated board.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "commands/backup_contents.h"
#include "commands/command_texts.h"
#include "commands/dual_bios_switch.h"
#include "commands/flash_roms.h"
#include "commands/rom_history.h"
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
    plan_ = RunSkinUpdate(host_, *board_, picture_).plan;
    ASSERT_TRUE(plan_) << testing::PrintToString(host_.Texts());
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

// The default board's ROMs are alike and each holds a Cadenza skin, so a Cadenza update of
// ROM 1 changes both, differently; a restore to Bastion BIOS 1 then gives ROM 2 ROM 1's content.
TEST_F(RomSafetyTest, EachRomContentIsBackedUpOnceAsThatRoms) {
  UseBoard("default");
  StartUp();
  const std::set<std::string> first = Backups();
  ASSERT_EQ(first.size(), 1u) << "two alike ROMs share one file";
  const std::string shared = *first.begin();
  EXPECT_EQ(Backup(shared), Rom(1));
  EXPECT_EQ(shared.rfind("KV8-ProII_V1.3_071204_ROM1+2_", 0), 0u) << shared;
  EXPECT_EQ(RomRecordOf(1).backupFile, shared);
  EXPECT_EQ(RomRecordOf(2).backupFile, shared);

  Restart();
  EXPECT_EQ(Backups(), first);
  UpdateRom1Cadenza();
  ASSERT_EQ(FlashRoms(host_, *board_, *plan_), 1);
  Restart();
  std::set<std::string> added;
  for (const std::string& name : Backups())
    if (!first.count(name)) added.insert(name);
  ASSERT_EQ(added.size(), 2u) << testing::PrintToString(Backups());
  for (const std::string& name : added) {
    const int rom = name.find("_ROM2_") != std::string::npos ? 2 : 1;
    EXPECT_EQ(name.find(rom == 2 ? "_ROM2_" : "_ROM1_"), name.find("_ROM")) << name;
    EXPECT_EQ(Backup(name), Rom(rom)) << name;
    EXPECT_EQ(RomRecordOf(rom).backupFile, name);
  }

  host_.modeSwitch = kSwitchRestore;
  plan_ = RunDualBiosSwitch(host_, *board_);
  ASSERT_TRUE(plan_);
  ASSERT_EQ(FlashRoms(host_, *board_, *plan_), 1);
  const std::set<std::string> before = Backups();
  Restart();
  ASSERT_EQ(Rom(2), Rom(1));
  const std::string rom2 = RomRecordOf(2).backupFile;
  EXPECT_EQ(before.count(rom2), 0u) << "ROM 2's content was saved as ROM 1's only: it gets its own file";
  EXPECT_NE(rom2.find("_ROM2_"), std::string::npos) << rom2;
  EXPECT_EQ(Backup(rom2), Rom(2));
  EXPECT_EQ(Backups().size(), before.size() + 1);
}

// Each backup's name says what it holds: each picture by kind and the CRC of its data, and the
// system BIOS when it is not the board's own.
TEST_F(RomSafetyTest, EachBackupsNameSaysWhichPicturesAndWhichBiosItHolds) {
  UseBoard("foreign");
  const std::vector<char> foreign = Rom(1);
  TearDown();
  SetUp();
  UseBoard("default");
  StartUp();
  const std::string first = RomRecordOf(1).backupFile;
  const std::regex pictures("_(EPA-[0-9A-F]{4})\\+Logo-[0-9A-F]{4}\\+Prism-[0-9A-F]{4}\\+(Cadenza-[0-9A-F]{4})\\.bin$");
  std::smatch before, after;
  ASSERT_TRUE(std::regex_search(first, before, pictures)) << first;
  EXPECT_EQ(first.find("BIOS-"), std::string::npos) << "the board's own BIOS is said once, first";
  UpdateRom1Cadenza();
  ASSERT_EQ(FlashRoms(host_, *board_, *plan_), 1);
  const std::string rom1 = RomRecordOf(1).backupFile, rom2 = RomRecordOf(2).backupFile;
  ASSERT_TRUE(std::regex_search(rom1, after, pictures)) << rom1;
  EXPECT_EQ(after[1], before[1]) << "the EPA logo is the same";
  EXPECT_NE(after[2], before[2]) << "the Cadenza skin is not";
  EXPECT_NE(rom2.find("+Prism-"), std::string::npos) << rom2;
  EXPECT_EQ(rom2.find("Cadenza"), std::string::npos) << rom2 << ": the update released it from ROM 2";
  Restart();
  const fs::path file = dir_ / "other.bin";
  std::ofstream(file, std::ios::binary).write(foreign.data(), foreign.size());
  ASSERT_TRUE(LoadRomImageFile(host_, *board_, file.c_str(), "other.bin", &romImage_));
  struct Rom1Only : RecordingHost {
    bool AskYesNo(const char* question) override {
      asked.push_back(question);
      return asked.size() != 2;
    }
  } answers;
  ASSERT_EQ(RunRomRestore(answers, *board_, romImage_), 1) << testing::PrintToString(answers.Texts());
  // The board now names the BIOS it runs, which the name says first.
  const std::string written = RomRecordOf(1).backupFile;
  EXPECT_EQ(written.rfind("TX845-M_R1.07_021119_ROM1_", 0), 0u) << written;
  EXPECT_EQ(written.find("BIOS-"), std::string::npos) << written;
  EXPECT_EQ(Backup(written), foreign);
  // A content whose BIOS is not the one the board names says its own.
  const std::vector<uint8_t> bytes(foreign.begin(), foreign.end());
  EXPECT_EQ(BackupContentsPart(bytes, "KV8-ProII", "V1.3 071204").rfind("BIOS-TX845-M_R1.07_021119_EPA-", 0), 0u)
      << BackupContentsPart(bytes, "KV8-ProII", "V1.3 071204");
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
  EXPECT_FALSE(RunSkinUpdate(host_, *board_, picture_).plan);
  ASSERT_EQ(host_.plans.size(), 1u);
  EXPECT_NE(host_.plans[0].find("No backup"), std::string::npos) << host_.plans[0];
  EXPECT_EQ(Work(kRom1Image), work) << "No leaves the images as they were";
  EXPECT_EQ(Rom(1), work);
  EXPECT_EQ(gUiPhase, kPhaseReady);
}

// What a ROM holds that cannot be recorded is told: at the start, and after a write once the
// flash has ended, before its result.
TEST_F(RomSafetyTest, AContentThatCannotBeRecordedIsTold) {
  UseBoard("single-256k");
  fs::create_directory(dir_ / kRomHistoryFile);
  ASSERT_EQ(RunStartUp(host_, *board_), 1);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{KnownContentNotRecordedText(1)});
  host_ = RecordingHost();
  UpdateRom1Cadenza();
  ASSERT_EQ(FlashRoms(host_, *board_, *plan_), 1);
  EXPECT_EQ(host_.Texts(),
            (std::vector<std::string>{KnownContentNotRecordedText(1), WrittenAndVerifiedText("ROM 1")}));
}

TEST_F(RomSafetyTest, AFaultThatARetryGetsPastStillEndsWrittenAndVerified) {
  UseBoard("default", "write_fail_at=0x20000\nwrite_fail_times=2\n");
  StartUp();
  UpdateRom1Cadenza();
  ASSERT_EQ(FlashRoms(host_, *board_, *plan_), 1) << testing::PrintToString(host_.Texts());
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
  EXPECT_EQ(FlashRoms(host_, *board_, *plan_), 0);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{WriteFailedText(1, true, true, true, "")});
  EXPECT_EQ(Rom(2), newRom2) << "ROM 2 holds no Cadenza skin: it stays as it is";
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
  EXPECT_EQ(FlashRoms(host_, *board_, *plan_), 0);
  ASSERT_FALSE(host_.shown.empty());
  EXPECT_EQ(host_.shown[0].text, WriteFailedText(1, false, false, true, "ROM 2"));
  EXPECT_NE(host_.shown[0].text.find("Do not restart the PC"), std::string::npos);
  EXPECT_TRUE(RomRecordOf(1).damaged);
  EXPECT_EQ(gRebootFlag, 0);
  host_ = RecordingHost();
  LoadPicture();
  host_.target = kTargetRom2Cadenza;
  EXPECT_FALSE(RunSkinUpdate(host_, *board_, picture_).plan);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{RepairFirstText()});
}

// A ROM that stops delivering its content during the write is unknown afterwards: told as
// unread (not damaged), no repair offered, nothing changed until Lumora starts again.
TEST_F(RomSafetyTest, ARomUnreadableAfterAFailedWriteIsToldAsUnreadNotDamaged) {
  UseBoard("default");
  StartUp();
  std::ofstream(dir_ / "board" / "board.ini", std::ios::app) << "\n[faults]\nread_fail_at=0x1000\n";
  OpenBoard();
  UpdateRom1Cadenza();
  EXPECT_EQ(FlashRoms(host_, *board_, *plan_), 0);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{RomUnreadableAfterWriteText(1, "ROM 2", true)});
  EXPECT_FALSE(RomRecordOf(1).damaged);
  EXPECT_TRUE(RomRecordOf(1).unreadable);
  EXPECT_FALSE(fs::exists(dir_ / kRom1Image)) << "no dump of an unread ROM is left for the analysis";
  EXPECT_EQ(gRebootFlag, 0);
  EXPECT_FALSE(host_.closed);
  host_ = RecordingHost();
  EXPECT_EQ(RunRepairRom(host_, *board_), 0);
  EXPECT_TRUE(host_.plans.empty()) << "no repair is offered for a ROM that could not be read";
  EXPECT_TRUE(host_.asked.empty());
  host_ = RecordingHost();
  LoadPicture();
  host_.target = kTargetRom2Cadenza;
  EXPECT_FALSE(RunSkinUpdate(host_, *board_, picture_).plan);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{RomUnreadableFirstText()});
}

// The power cut ends the process at once: it strikes in a child, the next start finds the ROM.
// A cut in the middle of every 64 KB block of either ROM, while the Cadenza update of ROM 1
// writes both: the ROM is repaired from its own backup to how it was (ROM 2 of the alike pair
// from the file it shares with ROM 1), whatever the cut left of its first module.
TEST_F(RomSafetyTest, APowerCutInAnyBlockOfEitherRomIsRepairedFromItsBackup) {
  constexpr uint32_t kBlock = 0x10000;
  UseBoard("default");
  const uint32_t romSize = board_->chip.Size();
  for (int rom = 1; rom <= 2; ++rom) {
    for (uint32_t block = 0; block < romSize; block += kBlock) {
      SCOPED_TRACE("ROM " + std::to_string(rom) + " block " + std::to_string(block / kBlock));
      TearDown();
      SetUp();
      UseBoard("default", "fault_rom=" + std::to_string(rom) +
                              "\npower_cut_at=" + std::to_string(block + kBlock / 2) + "\n");
      StartUp();
      const std::vector<char> before = Rom(rom);
      UpdateRom1Cadenza();
      const std::vector<char> planned = Work(rom == 1 ? kRom1Image : kRom2Image);
      EXPECT_EXIT(FlashRoms(host_, *board_, *plan_), testing::ExitedWithCode(99), "");
      Restart();
      // The cut met erased flash that stays erased, before or after every change: the ROM holds
      // what it held or what was planned, and is sound.
      if (Rom(rom) == before || Rom(rom) == planned) {
        EXPECT_FALSE(RomRecordOf(rom).damaged);
        continue;
      }
      EXPECT_EQ(host_.Texts(), std::vector<std::string>{DamagedAtStartText(rom)});
      ASSERT_TRUE(RomRecordOf(rom).damaged);
      host_ = RecordingHost();
      ASSERT_EQ(RunRepairRom(host_, *board_), 1) << testing::PrintToString(host_.Texts());
      ASSERT_EQ(host_.asked.size(), 1u);
      EXPECT_NE(host_.asked[0].find("its backup KV8-ProII_V1.3_071204_ROM1+2_"), std::string::npos)
          << host_.asked[0];
      ASSERT_EQ(host_.plans.size(), 1u);
      EXPECT_NE(host_.plans[0].find("damaged; the whole ROM is replaced"), std::string::npos)
          << host_.plans[0];
      EXPECT_EQ(host_.plans[0].find(rom == 1 ? "ROM 2:" : "ROM 1:"), std::string::npos)
          << "only the damaged ROM is written";
      EXPECT_EQ(Rom(rom), before);
      EXPECT_EQ(host_.Texts(),
                std::vector<std::string>{WrittenAndVerifiedText("ROM " + std::to_string(rom))});
    }
  }
}

// A repair whose write fails at a bad spot that the write-back meets too: what ROM 1 then holds
// is read back and checked, and the user is told it is damaged and not to restart.
TEST_F(RomSafetyTest, ARepairThatFailsSaysTheRomIsStillDamaged) {
  UseBoard("default", "write_fail_at=0x61000\n");
  StartUp();
  UpdateRom1Cadenza();
  EXPECT_EQ(FlashRoms(host_, *board_, *plan_), 0);
  ASSERT_TRUE(RomRecordOf(1).damaged) << testing::PrintToString(host_.Texts());
  host_ = RecordingHost();
  EXPECT_EQ(RunRepairRom(host_, *board_), 0);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{WriteFailedText(1, true, false, true, "")});
  EXPECT_NE(host_.Texts()[0].find("Do not restart the PC"), std::string::npos);
  EXPECT_TRUE(RomRecordOf(1).damaged);
  EXPECT_FALSE(host_.closed);
  EXPECT_EQ(gRebootFlag, 0);
}

// After a failed write the probe copies cannot be made again: told, and the window stays open.
TEST_F(RomSafetyTest, AFailedWriteNeverEndsInAStartUpFailure) {
  UseBoard("default", "write_fail_at=0x61000\n");
  StartUp();
  UpdateRom1Cadenza();
  fs::remove(dir_ / kRom1CadenzaProbe);
  fs::create_directory(dir_ / kRom1CadenzaProbe);
  EXPECT_EQ(FlashRoms(host_, *board_, *plan_), 0);
  EXPECT_FALSE(host_.closed) << testing::PrintToString(host_.Texts());
  ASSERT_EQ(host_.shown.size(), 2u) << testing::PrintToString(host_.Texts());
  EXPECT_EQ(host_.shown[0].text, SpaceNotMeasuredAgainText());
  EXPECT_EQ(gUiPhase, kPhaseReady);
}

// A ROM the update leaves as it is (ROM 2 of the level-2 board holds no Cadenza skin) is never
// erased: an erase fault in it would stop the write.
TEST_F(RomSafetyTest, AnUpdateWritesOnlyTheRomsItChanges) {
  UseBoard("bastion-level2", "fault_rom=2\nerase_fail_at=0\n");
  StartUp();
  const std::vector<char> rom2 = Rom(2);
  UpdateRom1Cadenza();
  ASSERT_EQ(host_.plans.size(), 1u);
  EXPECT_NE(host_.plans[0].find("ROM 2:\n  Not written"), std::string::npos) << host_.plans[0];
  ASSERT_EQ(FlashRoms(host_, *board_, *plan_), 1) << testing::PrintToString(host_.Texts());
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{WrittenAndVerifiedText("ROM 1")});
  EXPECT_EQ(Rom(2), rom2);
  EXPECT_EQ(Rom(1), Work(kRom1Image));
  // The same update again changes neither ROM: no plan, nothing written, and that is told.
  Restart();
  const std::vector<char> rom1 = Rom(1);
  LoadPicture();
  host_.target = kTargetRom1Cadenza;
  EXPECT_FALSE(RunSkinUpdate(host_, *board_, picture_).plan);
  EXPECT_TRUE(host_.plans.empty()) << host_.plans[0];
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{NothingToWriteText()});
  EXPECT_EQ(Rom(1), rom1);
  EXPECT_EQ(gUiPhase, kPhaseReady);
  // The picture copy handed to the tool goes as after a write; what the next command needs stays.
  EXPECT_FALSE(fs::exists(dir_ / WorkFiles::kCadenzaPicture));
  for (const char* kept : {kRom1Image, kRom1CadenzaProbe, WorkFiles::kToolCopy})
    EXPECT_TRUE(fs::exists(dir_ / kept)) << kept;
}

// ROM 1 restored to its older backup X, then a power cut in the next write: the repair puts back
// X, what the restore wrote and read back, not the newest backup by time (the content the
// restore replaced), and its question says which it is.
TEST_F(RomSafetyTest, ARepairPutsBackWhatTheRomLastHeldForCertainNotTheNewestBackup) {
  UseBoard("default");
  StartUp();
  const std::string older = RomRecordOf(1).backupFile;
  const std::vector<char> x = Rom(1);
  UpdateRom1Cadenza();
  ASSERT_EQ(FlashRoms(host_, *board_, *plan_), 1);
  Restart();
  ASSERT_NE(Rom(1), x);
  ASSERT_NE(RomRecordOf(1).backupFile, older) << "the update's content has a newer backup";
  const std::string path = (dir_ / kBackupFolder / older).string();
  ASSERT_TRUE(LoadRomImageFile(host_, *board_, path.c_str(), older.c_str(), &romImage_));
  struct Rom1Only : RecordingHost {
    bool AskYesNo(const char* question) override {
      asked.push_back(question);
      return asked.size() == 1;
    }
  } answers;
  ASSERT_EQ(RunRomRestore(answers, *board_, romImage_), 1) << testing::PrintToString(answers.Texts());
  ASSERT_EQ(Rom(1), x);
  Restart();
  UpdateRom1Cadenza();
  const size_t cut = FirstChange(x, Work(kRom1Image), false);
  std::ofstream(dir_ / "board" / "board.ini", std::ios::app)
      << "\n[faults]\nfault_rom=1\npower_cut_at=" << cut << "\n";
  OpenBoard();
  EXPECT_EXIT(FlashRoms(host_, *board_, *plan_), testing::ExitedWithCode(99), "");
  fs::copy_file(fs::path(BOARDS_DIR) / "default" / "board.ini", dir_ / "board" / "board.ini",
                fs::copy_options::overwrite_existing);
  Restart();
  ASSERT_TRUE(RomRecordOf(1).damaged) << "the cut at " << cut << " left ROM 1 sound";
  host_ = RecordingHost();
  ASSERT_EQ(RunRepairRom(host_, *board_), 1) << testing::PrintToString(host_.Texts());
  EXPECT_EQ(host_.asked, std::vector<std::string>{RepairSourceQuestion(1, KnownContentSource(true, older))});
  EXPECT_EQ(Rom(1), x);
}

// A start where the ROM passes is the record when no write came after it; a record cut short by
// a power cut, or naming a backup that is gone or unsound, is passed over for what is known.
TEST_F(RomSafetyTest, TheRecordOfWhatARomHeldSurvivesACutShortEntryAndAMissingBackup) {
  UseBoard("default");
  StartUp();
  const std::string first = RomRecordOf(1).backupFile;
  ASSERT_EQ(LastKnownContent(1)->backup, first);
  EXPECT_EQ(LastKnownContent(1)->how, KnownBy::kReadAtSoundStart);
  EXPECT_EQ(LastKnownContent(2)->backup, first);
  std::ofstream(dir_ / kRomHistoryFile, std::ios::app) << "\nrom1 written cut-sho";
  EXPECT_EQ(LastKnownContent(1)->backup, first);
  ASSERT_TRUE(RecordKnownContent(1, KnownBy::kWrittenAndReadBack, "gone.bin"));
  EXPECT_EQ(LastKnownContent(1)->backup, "gone.bin") << "a cut-short line does not swallow the next";
  EXPECT_EQ(LastKnownContent(2)->backup, first);
  EXPECT_FALSE(RecordKnownContent(1, KnownBy::kWrittenAndReadBack, "..\\rom.bin"));
  // ROM 1 damaged; its recorded backup is gone: the newest sound backup is offered and said to be
  // that, by the time in its name, a name of the older form without its contents among them.
  const std::string older = "KV8-ProII_V1.3_071204_ROM1_20991231-235959.bin";
  fs::copy_file(dir_ / kBackupFolder / first, dir_ / kBackupFolder / older);
  std::vector<char> damaged = Rom(1);
  damaged[0] = 0;
  std::ofstream(dir_ / "board" / "rom1.bin", std::ios::binary | std::ios::in).write(damaged.data(), 1);
  Restart();
  ASSERT_TRUE(RomRecordOf(1).damaged);
  host_ = RecordingHost();
  host_.yes = false;
  EXPECT_EQ(RunRepairRom(host_, *board_), 0);
  EXPECT_EQ(host_.asked, std::vector<std::string>{RepairSourceQuestion(1, NewestBackupSource(older))});
}

// ROM 1 damaged where no backup of it passes the check (the generated damaged board, and the
// level-2 board given that ROM 1): which BIOS it ran is not guessed; every other command is
// refused until it is repaired, and the repair offers sound ROM 2's content, saying so in the
// question and the plan with the level ROM 2 runs as read from ROM 2, not one guessed for ROM 1;
// a No leaves ROM 1 as it is, a Yes writes ROM 1 alone.
TEST_F(RomSafetyTest, ADamagedRomWithoutASoundBackupIsToldAtStartAndRepairedFromTheOtherRom) {
  struct Case {
    const char* board;
    const char* rom1From;  // a board whose ROM 1 replaces the board's own; null: its own
    int level;             // the BIOS level ROM 2 runs
  };
  const Case cases[] = {{"damaged-rom1", nullptr, 1}, {"bastion-level2", "damaged-rom1", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    TearDown();
    SetUp();
    UseBoard(c.board);
    if (c.rom1From) {
      fs::copy_file(fs::path(BOARDS_DIR) / c.rom1From / "rom1.bin", dir_ / "board" / "rom1.bin",
                    fs::copy_options::overwrite_existing);
      OpenBoard();
    }
    ASSERT_EQ(RunStartUp(host_, *board_), 1);
    EXPECT_EQ(host_.Texts(), std::vector<std::string>{DamagedAtStartText(1)});
    host_ = RecordingHost();
    host_.modeSwitch = kSwitchUpgrade;
    EXPECT_FALSE(RunDualBiosSwitch(host_, *board_));
    EXPECT_EQ(host_.Texts(), std::vector<std::string>{RepairFirstText()});
    host_ = RecordingHost();
    const std::vector<char> rom1 = Rom(1), rom2 = Rom(2);
    host_.yes = false;
    EXPECT_EQ(RunRepairRom(host_, *board_), 0);
    EXPECT_EQ(host_.asked, std::vector<std::string>{RepairFromOtherRomQuestion(1, 2, c.level)});
    EXPECT_EQ(host_.writeQuestions, host_.asked);
    ASSERT_EQ(host_.asked.size(), 1u);
    EXPECT_NE(host_.asked[0].find("(BIOS level " + std::to_string(c.level) + ", as read from ROM 2's sound content)"),
              std::string::npos)
        << host_.asked[0];
    EXPECT_TRUE(host_.plans.empty());
    EXPECT_EQ(Rom(1), rom1);
    host_ = RecordingHost();
    host_.yes = true;
    ASSERT_EQ(RunRepairRom(host_, *board_), 1) << testing::PrintToString(host_.Texts());
    ASSERT_EQ(host_.plans.size(), 1u);
    EXPECT_NE(host_.plans[0].find("ROM 1:\n  Written: " + OtherRomSourceNote(2, c.level) + "\n"), std::string::npos)
        << host_.plans[0];
    EXPECT_EQ(host_.plans[0].find("ROM 2:"), std::string::npos) << "ROM 2 is not written";
    EXPECT_EQ(Rom(1), rom2);
    EXPECT_EQ(Rom(2), rom2);
    Restart();
    EXPECT_TRUE(host_.shown.empty()) << testing::PrintToString(host_.Texts());
  }
}

// ROM 2's own backup restores the damaged ROM 1 once the user chooses it.
TEST_F(RomSafetyTest, TheGeneratedDamagedBoardIsRestoredFromRom2sBackup) {
  UseBoard("damaged-rom1");
  StartUp();
  const std::string backup = RomRecordOf(2).backupFile;
  const std::string path = (dir_ / kBackupFolder / backup).string();
  ASSERT_TRUE(LoadRomImageFile(host_, *board_, path.c_str(), backup.c_str(), &romImage_));
  ASSERT_EQ(RunRomRestore(host_, *board_, romImage_), 1) << testing::PrintToString(host_.Texts());
  EXPECT_EQ(Rom(1), Rom(2));
  EXPECT_EQ(host_.asked.size(), 2u) << "the two ROM questions; ROM 2's BIOS is this board's own";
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
                fs::copy_options::overwrite_existing);  // both damaged: no sound ROM to take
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
  ASSERT_EQ(FlashRoms(host_, *board_, *plan_), 1);
  const std::vector<char> original = Backup(first);
  ASSERT_NE(Rom(1), original);
  Restart();
  host_ = RecordingHost();

  const fs::path shortFile = dir_ / "short.bin", badFile = dir_ / "bad.bin";
  std::vector<char> cut(original.begin(), original.begin() + 0x10000), bad = original;
  bad[bad.size() / 3] ^= 0x33;
  std::ofstream(shortFile, std::ios::binary).write(cut.data(), cut.size());
  std::ofstream(badFile, std::ios::binary).write(bad.data(), bad.size());
  EXPECT_FALSE(LoadRomImageFile(host_, *board_, shortFile.c_str(), "short.bin", &romImage_));
  EXPECT_FALSE(LoadRomImageFile(host_, *board_, badFile.c_str(), "bad.bin", &romImage_));
  EXPECT_EQ(host_.Texts(), (std::vector<std::string>{RomImageRefusedText("short.bin", kRomImageSizeReason),
                                                     RomImageRefusedText("bad.bin", kRomImageCheckReason)}));
  EXPECT_TRUE(romImage_.bytes.empty());

  host_ = RecordingHost();
  const std::string path = (dir_ / kBackupFolder / first).string();
  ASSERT_TRUE(LoadRomImageFile(host_, *board_, path.c_str(), first.c_str(), &romImage_));
  EXPECT_TRUE(IsRomImageFileName(first.c_str()));
  EXPECT_FALSE(IsRomImageFileName("logo.gif"));
  host_.yes = true;  // both ROMs
  ASSERT_EQ(RunRomRestore(host_, *board_, romImage_), 1) << testing::PrintToString(host_.Texts());
  EXPECT_EQ(host_.asked,
            (std::vector<std::string>{RestoreRomQuestion(1, first), RestoreRomQuestion(2, first)}));
  EXPECT_EQ(Rom(1), original);
  EXPECT_EQ(Rom(2), original);
}

// An image whose system BIOS the board has never held (the foreign board's, in no ROM, backup
// or level-2 image of the default board) is named in the plan and the second question as the
// image states it, and needs a second yes; one the board has held needs none.
TEST_F(RomSafetyTest, ARestoreOfAnotherSystemBiosIsNamedAndNeedsASecondYes) {
  UseBoard("foreign");
  const std::vector<char> foreign = Rom(1);
  TearDown();
  SetUp();
  UseBoard("default");
  fs::remove(dir_ / ShippedFiles::kLevel2Image);  // the level-2 image ships with that BIOS
  fs::remove(dir_ / ShippedFiles::kLevel2ImageNvidia);
  StartUp();
  const fs::path file = dir_ / "other.bin";
  std::ofstream(file, std::ios::binary).write(foreign.data(), foreign.size());
  const std::vector<char> rom1 = Rom(1);
  for (bool secondYes : {false, true}) {
    SCOPED_TRACE(secondYes);
    host_ = RecordingHost();
    ASSERT_TRUE(LoadRomImageFile(host_, *board_, file.c_str(), "other.bin", &romImage_));
    host_.yes = true;
    // Yes for ROM 1 and ROM 2; the third question is the second yes.
    struct Answers : RecordingHost {
      bool last = false;
      bool AskYesNo(const char* question) override {
        asked.push_back(question);
        return asked.size() < 3 || last;
      }
    } answers;
    answers.last = secondYes;
    EXPECT_EQ(RunRomRestore(answers, *board_, romImage_), secondYes ? 1 : 0)
        << testing::PrintToString(answers.Texts());
    ASSERT_EQ(answers.plans.size(), 1u);
    // The foreign board's generator puts its model and version into its system BIOS.
    EXPECT_NE(answers.plans[0].find("ANOTHER BIOS: \"TX845-M R1.07 021119\" is a system BIOS that this board "
                                    "has never held"),
              std::string::npos)
        << answers.plans[0];
    ASSERT_EQ(answers.asked.size(), 3u);
    EXPECT_EQ(answers.writeQuestions, answers.asked);  // each one's Yes writes: No is their default
    EXPECT_EQ(answers.asked[2], ForeignBiosQuestion("other.bin", "TX845-M R1.07 021119"));
    EXPECT_NE(answers.asked[2].find("\"TX845-M R1.07 021119\""), std::string::npos) << answers.asked[2];
    EXPECT_EQ(Rom(1), secondYes ? foreign : rom1);
  }
}
}  // namespace
