// The three commands and the flash natively: the simulated board's portable core, the native
// module tool as "kill.exe" in a throw-away program directory, and a recording host.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "commands/command_texts.h"
#include "commands/dual_bios_switch.h"
#include "commands/flash_roms.h"
#include "commands/skin_update.h"
#include "commands/start_up.h"
#include "commands_fixture.h"
#include "platform/module_tool.h"
#include "rom/rom_select.h"
#include "sim_board.h"
#include "state/program_directory.h"
#include "state/work_files.h"

namespace {
using namespace WorkFiles;

// Runs start-up, the skin update, the dual BIOS switch and the flash on a copied simulated board,
// and compares the work files with what the ROMs hold. A test opens a board, starts up so that the
// ROMs are dumped into the work files, lets a command edit those files, and hands the confirmed
// plan to FlashRoms. Results come back through globals such as gSpaceTable, gUiPhase and
// gRebootFlag, and through host_, which records messages, questions, plans and phases. SetUp
// resets the globals but not host_; the fixture's StartUp renews host_, so loops that call
// RunStartUp directly replace it themselves.
TEST_F(CommandsTest, StartUpDumpsBothRomsAndBuildsTheSpaceTable) {
  UseBoard("default");
  // Called directly, because the fixture's StartUp replaces host_ afterwards and the phases and
  // topmost state checked below would be lost.
  ASSERT_EQ(RunStartUp(host_, *board_), 1);
  EXPECT_TRUE(host_.shown.empty());
  EXPECT_FALSE(host_.closed);
  EXPECT_EQ(Work(kRom1Image), Rom(1));
  EXPECT_EQ(Work(kRom2Image), Rom(2));
  // Dumping ROM 2 needs it live, so this shows that start-up switched back.
  EXPECT_EQ(sim_->LiveRom(), 1);
  EXPECT_EQ(gProgressGauge, kGaugeWidth);
  EXPECT_EQ(host_.phases, (std::vector<int32_t>{kPhaseResolvingRom2, kPhaseResolvingRom1, kPhaseReady}));
  EXPECT_EQ(host_.topmostDepth, 0);
  EXPECT_TRUE(host_.everTopmost);
  EXPECT_EQ(gBoardFeatures.dualRomUsable, 1);
  for (uint32_t SpaceTable::*field :
       {&SpaceTable::rom1Image, &SpaceTable::rom1Prism, &SpaceTable::rom1Cadenza, &SpaceTable::rom1FullScreen,
        &SpaceTable::rom2Image, &SpaceTable::rom2Prism, &SpaceTable::rom2Cadenza,
        &SpaceTable::rom2FullScreen}) {
    // Neither the "unknown" mark nor zero will do: zero is also what a table entry holds when its
    // ROM was left out, as rom2Image does on a one-ROM board.
    EXPECT_NE(gSpaceTable.*field, kFreeSpaceUnknown);
    EXPECT_NE(gSpaceTable.*field, 0u);
  }
  EXPECT_GE(gSpaceTable.rom1Prism, gSpaceTable.rom1Image);  // a probe has released pictures
  EXPECT_STREQ(gBiosNameLine, "KV8-ProII, V1.3 071204");
}

// The one-ROM board skips the ROM 2 half altogether: no resolving phase for it, no dump file, and
// a zero in the table. The mode is still 1, the same value as on a dual-ROM board that has not
// been upgraded.
TEST_F(CommandsTest, StartUpOnOneRomLeavesTheSecondRomOut) {
  UseBoard("single-256k");
  ASSERT_EQ(RunStartUp(host_, *board_), 1);
  EXPECT_TRUE(host_.shown.empty());
  EXPECT_EQ(Work(kRom1Image), Rom(1));
  EXPECT_FALSE(fs::exists(dir_ / kRom2Image));
  EXPECT_EQ(gSpaceTable.rom2Image, 0u);
  EXPECT_EQ(gSpaceTable.dualBiosMode, 1);
  EXPECT_EQ(host_.phases, (std::vector<int32_t>{kPhaseResolvingRom1, kPhaseReady}));
}

// Every failure while the window is made: the message, ROM 1 live, the window closed.
TEST_F(CommandsTest, StartUpFailuresCloseTheWindowWithROM1Live) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and get the fixture as an argument.
    // That is why the fixture's members have to be public.
    void (*arrange)(CommandsTest&);
    const char* message;
  };
  const Case cases[] = {
      {"no module tool", [](CommandsTest& t) { fs::remove(t.dir_ / ShippedFiles::kModuleTool); },
       kToolCopyFailedMessage},
      {"ROM 2 never live", [](CommandsTest& t) { t.lines_->stuckRom = 1; }, kRom2NotLiveMessage},
      {"ROM 1 never live again", [](CommandsTest& t) { t.lines_->stuckRom = 2; }, kRom1NotLiveAgainMessage},
      {"ROM 2 probe not copied", [](CommandsTest& t) { fs::create_directory(t.dir_ / kRom2PrismProbe); },
       kRom2ProbeMessage},
      {"ROM 1 probe not copied", [](CommandsTest& t) { fs::create_directory(t.dir_ / kRom1FullScreenProbe); },
       kRom1ProbeMessage},
      // A folder that no file can replace stands where the dump goes: it must stop, not go on
      // with whatever lies there.
      {"ROM 2 dump not written", [](CommandsTest& t) { fs::create_directories(t.dir_ / kRom2Image / "x"); },
       kRom2DumpMessage},
      {"ROM 1 dump not written", [](CommandsTest& t) { fs::create_directories(t.dir_ / kRom1Image / "x"); },
       kRom1DumpMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The test framework has already run SetUp once, so each pass first clears that directory and
    // then builds a new one. Without this, a tool removed or a folder planted by one case would
    // spoil the next. The last directory is left to the framework's own TearDown.
    TearDown();
    SetUp();
    UseBoard("default");
    // Must follow UseBoard: opening the board creates a new SimLines, so a stuckRom set earlier
    // would be lost.
    c.arrange(*this);
    EXPECT_EQ(RunStartUp(host_, *board_), 0);
    EXPECT_EQ(host_.Texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(host_.closed);
    EXPECT_EQ(host_.topmostDepth, 0);
    lines_->stuckRom = 0;
    // Compares the pointers, not the texts, which works because the case took its message from
    // this same constant. It is the one case that ends with ROM 2 live, as the line cannot be
    // switched back.
    EXPECT_EQ(sim_->LiveRom(), c.message == kRom1NotLiveAgainMessage ? 2 : 1);
    host_ = RecordingHost();
  }
}

// A ROM the board does not deliver is told as unread, never as damaged: no dump is left behind
// for the check or the analysis, and the window closes with ROM 1 live.
TEST_F(CommandsTest, AnUnreadableRomStopsTheStartUpAndIsNeverCalledDamaged) {
  for (int rom : {1, 2}) {
    SCOPED_TRACE(rom);
    TearDown();
    SetUp();
    // UseBoard appends these settings to the board.ini of the copy before opening it. For ROM 2
    // they read fault_rom=2 and read_fail_at=0x1000, and the generated board itself stays
    // unchanged.
    UseBoard("default", "fault_rom=" + std::to_string(rom) + "\nread_fail_at=0x1000\n");
    EXPECT_EQ(RunStartUp(host_, *board_), 0);
    EXPECT_EQ(host_.Texts(), std::vector<std::string>{RomUnreadableAtStartText(rom)});
    EXPECT_TRUE(host_.closed);
    EXPECT_FALSE(RomRecordOf(rom).damaged);
    EXPECT_FALSE(fs::exists(dir_ / (rom == 1 ? kRom1Image : kRom2Image)));
    EXPECT_EQ(sim_->LiveRom(), 1);
    host_ = RecordingHost();
  }
}

// Unlike an unreadable ROM, an unreadable name does not fail the start: the result is 1 and the
// window stays open. The space table is not filled, though, so rom1Image keeps the zero SetUp gave
// it.
TEST_F(CommandsTest, AnUnreadableBoardNameIsToldAndTheWindowStays) {
  for (int selector : {0, 1}) {
    SCOPED_TRACE(selector);
    TearDown();
    SetUp();
    UseBoard("default");
    identity_->nameFailsAt = selector;
    EXPECT_EQ(RunStartUp(host_, *board_), 1);
    EXPECT_EQ(host_.Texts(), std::vector<std::string>{kBoardNameMessage});
    EXPECT_FALSE(host_.closed);
    EXPECT_EQ(gSpaceTable.rom1Image, 0u);
    host_ = RecordingHost();
  }
}

// Every row of the target table: the update edits, checks and flashes; the ROMs then hold the
// edited images and the window closes with the reboot flag.
TEST_F(CommandsTest, EveryTargetUpdatesAndFlashes) {
  // Counts through the target numbers, so the targets must stay consecutive between these two. One
  // numbered outside the range would not be tested here.
  for (int32_t target = kTargetRom1Prism; target <= kTargetRom2FullScreen; ++target) {
    SCOPED_TRACE(target);
    TearDown();
    SetUp();
    UseBoard("default");
    StartUp();
    LoadPicture();
    // Taken after start-up and before the update, so these are the bare dumps the edited images
    // are compared with.
    const std::vector<char> rom1 = Work(kRom1Image), rom2 = Work(kRom2Image);
    host_.target = target;
    host_.yes = false;  // no centring
    // The plan is confirmed although host_.yes is false: that flag answers the yes/no questions,
    // not the plan.
    plan_ = RunSkinUpdate(host_, *board_, picture_).plan;
    ASSERT_TRUE(plan_) << testing::PrintToString(host_.Texts());
    if (target != kTargetRom2FullScreen) {
      EXPECT_GE(host_.gaugePaints, 3) << "the gauge stood still during the edits";
    }
    // A successful update leaves the phase at updating, since the flash follows. The early stops
    // tested further down must not leave it there.
    EXPECT_EQ(gUiPhase, kPhaseUpdatingSkin);
    EXPECT_EQ(host_.topmostDepth, 0);
    const bool intoRom2 =
        target == kTargetRom2Prism || target == kTargetRom2Cadenza || target == kTargetRom2FullScreen;
    EXPECT_NE(Work(intoRom2 ? kRom2Image : kRom1Image), intoRom2 ? rom2 : rom1);
    ASSERT_EQ(host_.plans.size(), 1u);
    const char* added = target == kTargetRom1Cadenza || target == kTargetRom2Cadenza ? "Adds: Cadenza skin ("
                        : target == kTargetRom1Prism || target == kTargetRom2Prism
                            ? "Adds: Prism skin ("
                            : "Adds: full-screen logo (";
    const std::string& plan = host_.plans[0];
    // The inner find locates the heading of the target ROM and the outer one searches from there,
    // so a line standing before the heading does not count. If the heading is missing, the inner
    // find yields npos, the outer search then fails too, and the test reports it.
    EXPECT_NE(plan.find(added, plan.find(intoRom2 ? "ROM 2:" : "ROM 1:")), std::string::npos) << plan;
    // The other ROM only loses pictures, for the reason of this kind of picture.
    const bool cadenza = target == kTargetRom1Cadenza || target == kTargetRom2Cadenza;
    const size_t other = plan.find(intoRom2 ? "ROM 1:" : "ROM 2:");
    EXPECT_NE(plan.find(std::string("Why: ") + (cadenza ? kCadenzaReason : kPrismOrLogoReason), other),
              std::string::npos)
        << plan;
    host_.plans.clear();
    // Every default-board ROM holds a picture of each kind, so the releases change both.
    ASSERT_EQ(FlashRoms(host_, *board_, *plan_), 1) << testing::PrintToString(host_.Texts());
    EXPECT_EQ(host_.Texts(), std::vector<std::string>{WrittenAndVerifiedText("ROM 2 and ROM 1")});
    // The work files still hold the edited images, so equality with them shows that both ROMs
    // received the edits.
    EXPECT_EQ(Rom(1), Work(kRom1Image));
    EXPECT_EQ(Rom(2), Work(kRom2Image));
    EXPECT_EQ(gRebootFlag, 1);
    EXPECT_TRUE(host_.closed);
    EXPECT_EQ(gProgressGauge, kGaugeWidth);
    EXPECT_EQ(sim_->LiveRom(), 1);
    // A picture update never changes the mode: the next start still finds Bastion BIOS 1.
    StartUp();
    EXPECT_EQ(gSpaceTable.dualBiosMode, 1);
  }
}

TEST_F(CommandsTest, AFullScreenGifIsCentredOnlyWhenTheUserSaysSo) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    StartAfresh("default");
    LoadPicture("logo.gif", 320, 200);
    host_.target = kTargetRom1FullScreen;
    host_.yes = yes;
    // The plan is dropped at once; only the picture copy the update made on the way matters here.
    ASSERT_TRUE(RunSkinUpdate(host_, *board_, picture_).plan);
    EXPECT_EQ(host_.asked, std::vector<std::string>{kCentreQuestion});
    // The image descriptor: left 0, top 0, 320 x 200.
    const std::vector<char> original = Contents(picture_.path), copy = Work(kFullScreenPicture);
    // A GIF image descriptor: the comma, then left, top, width and height as 16-bit values, low
    // byte first. 0x40 0x01 is 0x0140 = 320, and 0xC8 0x00 is 200.
    const std::vector<char> descriptor = {',', 0, 0, 0, 0, 0x40, 0x01, static_cast<char>(0xC8), 0};
    const auto at = std::search(original.begin(), original.end(), descriptor.begin(), descriptor.end());
    ASSERT_NE(at, original.end());
    std::vector<char> expected = original;
    if (yes) {
      // One past the comma is the low byte of left, and two further on is the low byte of top.
      // Both new values, 160 and 140, fit in one byte, so the high bytes stay zero.
      const size_t left = at - original.begin() + 1;
      expected[left] = static_cast<char>(160);  // (640 - 320) / 2
      expected[left + 2] = static_cast<char>(140);  // (480 - 200) / 2
    }
    // Compares the whole file: centring may change those two bytes and nothing else, and after a
    // No the copy equals the original.
    EXPECT_EQ(copy, expected);
  }
}

// Every early stop of the update: its message, the ready phase where the edits began, and the
// ROM image work files as they were.
TEST_F(CommandsTest, AnUpdateThatStopsLeavesTheImagesAsTheyWere) {
  struct Case {
    const char* what;
    void (*arrange)(CommandsTest&);
    const char* message;  // nullptr: none
  };
  const Case cases[] = {
      {"no picture", [](CommandsTest& t) { t.picture_.compressedSize = 0; }, kNoPictureMessage},
      {"picture refused", [](CommandsTest& t) { t.LoadPicture("logo.png"); },
       "Lumora supports *.GIF and *.BMP only."},
      {"target dialog cancelled", [](CommandsTest& t) { t.host_.target = kTargetNone; }, nullptr},
      {"no room", [](CommandsTest& t) { t.picture_.compressedSize = 0x7FFFFFFF; },
       "Space insufficient in first BIOS ROM(000)!"},
      {"picture not copied", [](CommandsTest& t) { fs::create_directory(t.dir_ / kPrismPicture); },
       kImageCheckMessage},
      {"ROM 2 image would not start",
       [](CommandsTest& t) {
         // Opened for reading as well as writing, because opening for output alone would cut the
         // file to nothing. Only three bytes at 0x100 change, so the image keeps its size and
         // fails on its content. The target is ROM 1, which shows that the check covers the other
         // ROM's image too.
         std::fstream file(t.dir_ / kRom2Image, std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(0x100);
         file.put('\x5A').put('\xA5').put('\x5A');
       },
       kImageCheckMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    UseBoard("default");
    StartUp();
    LoadPicture();
    // Set before the case is arranged, so that the cancelled-dialog case can put kTargetNone in
    // its place.
    host_.target = kTargetRom1Prism;
    c.arrange(*this);
    // Read after the case is arranged: the damaged ROM 2 image must come back as damaged, not as
    // the dump it was before.
    const std::vector<char> rom1 = Work(kRom1Image), rom2 = Work(kRom2Image);
    EXPECT_FALSE(RunSkinUpdate(host_, *board_, picture_).plan);
    EXPECT_EQ(host_.Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(Work(kRom1Image), rom1);
    EXPECT_EQ(Work(kRom2Image), rom2);
    EXPECT_EQ(host_.topmostDepth, 0);
    EXPECT_NE(gUiPhase, kPhaseUpdatingSkin);
    EXPECT_FALSE(host_.closed);
  }
}

TEST_F(CommandsTest, APrismGifOfAnotherSizeIsUpdatedOnlyOnYes) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    StartAfresh("default");
    LoadPicture();
    std::fstream file(picture_.path, std::ios::binary | std::ios::in | std::ios::out);
    // The logical screen width of a GIF follows its six-byte signature. The bytes 0x20 0x01 make
    // 0x0120 = 288, while the image inside stays 640 wide.
    file.seekp(6);
    file.put('\x20').put('\x01');  // 288 wide
    // Closing writes the buffered bytes out before the update opens the file.
    file.close();
    host_.target = kTargetRom1Prism;
    host_.yes = yes;
    const SkinUpdateResult result = RunSkinUpdate(host_, *board_, picture_);
    EXPECT_EQ(result.plan.has_value(), yes);
    EXPECT_EQ(host_.asked, std::vector<std::string>{kNotFullScreenQuestion});
    EXPECT_EQ(result.target, yes ? kTargetRom1Prism : kTargetNone);
  }
}

// Goes from mode 1 to 2 and back on one board. The start-up after each flash dumps the ROMs anew,
// so the mode it finds comes from what was really written, not from the work files the command
// left.
TEST_F(CommandsTest, UpgradeAndRestoreFlashTheSecondRom) {
  UseBoard("default");
  StartUp();
  host_.modeSwitch = kSwitchUpgrade;
  plan_ = RunDualBiosSwitch(host_, *board_);
  ASSERT_TRUE(plan_) << testing::PrintToString(host_.Texts());
  EXPECT_EQ(gUiPhase, kPhaseUpgradingBastion);
  ASSERT_EQ(host_.plans.size(), 1u);
  EXPECT_NE(host_.plans[0].find(std::string("Why: ") + kUpgradeReason, host_.plans[0].find("ROM 1:")),
            std::string::npos)
      << host_.plans[0];
  EXPECT_EQ(Work(kRom2Image), Contents(dir_ / ShippedFiles::kLevel2Image));
  EXPECT_EQ(host_.topmostDepth, 0);
  ASSERT_EQ(FlashRoms(host_, *board_, *plan_), 1);
  EXPECT_EQ(Rom(2), Contents(dir_ / ShippedFiles::kLevel2Image));
  StartUp();
  EXPECT_EQ(gSpaceTable.dualBiosMode, 2);

  host_.modeSwitch = kSwitchRestore;
  plan_ = RunDualBiosSwitch(host_, *board_);
  ASSERT_TRUE(plan_);
  EXPECT_EQ(gUiPhase, kPhaseRestoringBastion);
  // A restore makes ROM 2 a copy of the ROM 1 image, and needs no shipped file for it.
  EXPECT_EQ(Work(kRom2Image), Work(kRom1Image));
  ASSERT_EQ(FlashRoms(host_, *board_, *plan_), 1);
  StartUp();
  EXPECT_EQ(gSpaceTable.dualBiosMode, 1);
}

TEST_F(CommandsTest, ASwitchThatStopsLeavesTheImagesAsTheyWereAndTheWindowNotTopmost) {
  struct Case {
    const char* what;
    int32_t request;
    void (*arrange)(CommandsTest&);
    const char* message;
  };
  const Case cases[] = {
      {"dialog cancelled", kSwitchNone, [](CommandsTest&) {}, nullptr},
      {"no level-2 image", kSwitchUpgrade,
       [](CommandsTest& t) { fs::remove(t.dir_ / ShippedFiles::kLevel2Image); }, kLevel2CopyMessage},
      {"level-2 image of another size", kSwitchUpgrade,
       [](CommandsTest& t) { std::ofstream(t.dir_ / ShippedFiles::kLevel2Image, std::ios::app) << "x"; },
       kImageCheckMessage},
      {"ROM 1 image not copied", kSwitchRestore, [](CommandsTest& t) { fs::remove(t.dir_ / kRom1Image); },
       kRestoreCopyMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    UseBoard("default");
    StartUp();
    host_.modeSwitch = c.request;
    c.arrange(*this);
    // Contents gives an empty vector for a file that is not there, so the case that removed the
    // ROM 1 image compares empty with empty.
    const std::vector<char> rom1 = Work(kRom1Image), rom2 = Work(kRom2Image);
    EXPECT_FALSE(RunDualBiosSwitch(host_, *board_));
    EXPECT_EQ(host_.Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(Work(kRom1Image), rom1);
    EXPECT_EQ(Work(kRom2Image), rom2);
    EXPECT_EQ(host_.topmostDepth, 0);
    EXPECT_FALSE(host_.closed);
  }
}

// On the level-2 board, whose ROM 2 the restore changes.
TEST_F(CommandsTest, AStaleReadOnlyImageIsDumpedOverAndRestored) {
  UseBoard("bastion-level2");
  std::ofstream(dir_ / kRom2Image) << "stale";
  // Without write permission the old file cannot simply be opened and overwritten by an ordinary
  // user; the dump has to get past that.
  fs::permissions(dir_ / kRom2Image, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  StartUp();
  EXPECT_EQ(Work(kRom2Image), Rom(2));
  host_.modeSwitch = kSwitchRestore;
  ASSERT_TRUE(RunDualBiosSwitch(host_, *board_)) << testing::PrintToString(host_.Texts());
  EXPECT_EQ(Work(kRom2Image), Work(kRom1Image));
}

TEST_F(CommandsTest, TheSwitchOnABoardWithoutASecondRomIsToldAndOffersNoDialog) {
  UseBoard("single-256k");
  StartUp();
  // Were the dialog opened, this answer would show up in gModeSwitchRequest. That the request is
  // still kSwitchNone below shows that nobody was asked.
  host_.modeSwitch = kSwitchUpgrade;  // what a dialog would have answered
  EXPECT_FALSE(RunDualBiosSwitch(host_, *board_));
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{kNoSecondRomMessage});
  EXPECT_EQ(gModeSwitchRequest, kSwitchNone);
  EXPECT_FALSE(host_.closed);
}

// Every failure of the flash: its message, no reboot flag, the window left open.
TEST_F(CommandsTest, FlashFailuresAreToldAndSetNoRebootFlag) {
  struct Case {
    const char* what;
    const char* board;
    const char* faults;
    void (*arrange)(CommandsTest&);
    const char* message;
  };
  const Case cases[] = {
      {"ROM 2 image missing", "default", "", [](CommandsTest& t) { fs::remove(t.dir_ / kRom2Image); },
       kRom2ImageMessage},
      {"ROM 1 image short", "default", "",
       [](CommandsTest& t) { fs::resize_file(t.dir_ / kRom1Image, 0x10000); }, kRom1ImageMessage},
      {"ROM 2 never live", "default", "", [](CommandsTest& t) { t.lines_->stuckRom = 1; },
       kRom2NotLiveForFlashMessage},
      {"ROM 1 never live after ROM 2", "default", "", [](CommandsTest& t) { t.lines_->stuckRom = 2; },
       kRom1NotLiveAfterRom2Message},
      {"ROM 1 never live on a narrowed board", "bastion-256k", "",
       [](CommandsTest& t) {
         // ROM 2 is made live first and then held there, so the flash already fails at its first
         // switch to ROM 1. With the line stuck but ROM 1 live, as in the case before, the failure
         // comes only after ROM 2's turn.
         SelectRom(*t.lines_, 2);
         t.lines_->stuckRom = 2;
       },
       kRom1NotLiveForFlashMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    UseBoard(c.board, c.faults);
    StartUp();
    // Images that differ from the ROMs: a ROM that stays as it is is not written at all.
    for (const char* image : {kRom1Image, kRom2Image}) {
      // A board may have left no ROM 2 dump. Opening the missing file would fail, so it is passed
      // over.
      if (!fs::exists(dir_ / image)) continue;
      std::fstream file(dir_ / image, std::ios::binary | std::ios::in | std::ios::out);
      file.seekp(0x100);
      file.put('\x5A');
    }
    // Comes after start-up, which has to switch between the ROMs itself and would fail on a stuck
    // line.
    c.arrange(*this);
    // FlashWorkImages returns 0 both when no plan was confirmed and when the flash failed; the
    // message checked next tells the two apart.
    EXPECT_EQ(FlashWorkImages(), 0);
    EXPECT_EQ(host_.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(gRebootFlag, 0);
    EXPECT_FALSE(host_.closed);
  }
}

}  // namespace
