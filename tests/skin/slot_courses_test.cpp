// The courses that read the table of picture slots: the start-up analysis's probes and the skin
// update's releases run the very command lines the program always ran, each in its own order;
// each probe releases exactly what the update of its target releases; and the room measured is
// the room the update's releases free, on generated and real images.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "modtool/module_types.h"
#include "platform/module_tool.h"
#include "skin/rom_edits.h"
#include "skin/rom_space.h"
#include "skin/rom_tool.h"
#include "skin/update_targets.h"
#include "state/picture_slots.h"
#include "state/work_files.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A stand-in tool that writes down the arguments of each run, in the folder made current.
class RecordedRuns : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("lumora-slot-courses-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
    tool_ = (folder_ / "record-tool").string();
    std::ofstream(tool_) << "#!/bin/sh\necho \"$*\" >> " << (folder_ / "runs.txt").string() << "\n";
    chmod(tool_.c_str(), 0755);
    gToolFileName = tool_.data();
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  std::vector<std::string> Runs() const { return Lines(folder_ / "runs.txt"); }

  fs::path folder_, previous_;
  std::string tool_;
};

TEST_F(RecordedRuns, TheAnalysisReleasesInItsProbesInItsOwnOrder) {
  ReleaseInRomProbes(1);
  ReleaseInRomProbes(2);
  const std::vector<std::string> expected = {
      "~tt@124!.tmp /logo1 release", "~tt@124!.tmp /logo2 release", "~tt@124!.tmp /logo release",
      "~tt@113!.tmp /logo7 release", "~tt@127!.tmp /logo1 release", "~tt@127!.tmp /logo2 release",
      "~tt@127!.tmp /logo release",  "~tt@103!.tmp /logo1 release", "~tt@103!.tmp /logo2 release",
      "~tt@103!.tmp /logo release",  "~tt@120!.tmp /logo7 release", "~tt@107!.tmp /logo release",
      "~tt@107!.tmp /logo1 release", "~tt@107!.tmp /logo2 release",
  };
  EXPECT_EQ(Runs(), expected);
}

TEST_F(RecordedRuns, TheUpdateReleasesFromBothImagesInItsOrderAndAddsToTheTargetsRom) {
  const struct {
    int32_t target;
    std::vector<std::string> runs;
  } cases[] = {
      {kTargetRom1Prism,
       {"~tt@123!.tmp /logo release", "~tt@123!.tmp /logo1 release", "~tt@123!.tmp /logo2 release",
        "~tt@323!.tmp /logo release", "~tt@323!.tmp /logo1 release", "~tt@323!.tmp /logo2 release",
        "~tt@123!.tmp /logo1 Prism"}},
      {kTargetRom2Cadenza, {"~tt@123!.tmp /logo7 release", "~tt@323!.tmp /logo7 release", "~tt@323!.tmp /logo7 Cadenza"}},
      {kTargetRom1FullScreen,
       {"~tt@123!.tmp /logo release", "~tt@123!.tmp /logo1 release", "~tt@123!.tmp /logo2 release",
        "~tt@323!.tmp /logo release", "~tt@323!.tmp /logo1 release", "~tt@323!.tmp /logo2 release",
        "~tt@123!.tmp /logo FullScr"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    fs::remove(folder_ / "runs.txt");
    RomEdits edits;
    const UpdateTarget& target = *FindUpdateTarget(c.target);
    ReleaseFromBothImages(target, edits);
    AddTargetPicture(target, edits);
    EXPECT_EQ(Runs(), c.runs);
  }
}

// What the analysis measures for a slot is what the update of that slot frees: the same set,
// each course in its own order.
TEST(SlotCoursesTest, EachProbeReleasesWhatTheUpdateOfItsTargetReleases) {
  for (const PictureSlot& slot : PictureSlots()) {
    for (int rom = 1; rom <= 2; ++rom) {
      if (slot.skinTarget[rom - 1] == kTargetNone) continue;
      SCOPED_TRACE(std::string(slot.name) + " in ROM " + std::to_string(rom));
      std::vector<SlotId> probe, update;
      for (const PictureSlot* release : ProbeReleases(rom, slot.id)) probe.push_back(release->id);
      for (const PictureSlot* release : FindUpdateTarget(slot.skinTarget[rom - 1])->releases())
        update.push_back(release->id);
      EXPECT_FALSE(probe.empty());
      std::sort(probe.begin(), probe.end());
      std::sort(update.begin(), update.end());
      EXPECT_EQ(probe, update);
      SlotSet set = 0;
      for (SlotId id : probe) set |= SlotBit(id);
      EXPECT_EQ(set, slot.releases);
      EXPECT_TRUE(slot.releases & SlotBit(slot.id)) << "an update replaces its own slot's picture";
    }
  }
}

TEST(SlotCoursesTest, TheRoomMeasuredIsTheRoomTheUpdatesReleasesFree) {
  const std::string boards = BOARDS_DIR, real = std::string(REAL_BIOS_DIR) + "/machines/";
  DirectRomTool tool;
  for (const std::string& image : {boards + "/default/rom1.bin", boards + "/tight-256k/rom1.bin",
                                   boards + "/bastion-level2/rom2.bin", real + "4dps/4DPS172G.BIN",
                                   real + "vei8/QHW1001.BIN"}) {
    const std::vector<uint8_t> bytes = Bytes(image);
    ASSERT_FALSE(bytes.empty()) << image << " is missing";
    for (int32_t target = kTargetRom1Prism; target <= kTargetRom2FullScreen; ++target) {
      SCOPED_TRACE(image + ", target " + std::to_string(target));
      const UpdateTarget& row = *FindUpdateTarget(target);
      std::vector<uint8_t> updated = bytes;
      for (const PictureSlot* slot : row.releases()) ASSERT_TRUE(tool.Release(updated, *slot).ok);
      const SpaceResult room = SlotRoom(tool, row.rom, bytes, row.slot());
      ASSERT_NE(room.free, kFreeSpaceUnknown) << room.reason;
      EXPECT_EQ(room.free, tool.FreeSpace(updated).free);
      SpaceTable table = {};
      MeasureRomSpaceOf(tool, row.rom, bytes, table);
      EXPECT_EQ(table.*row.spaceField(), room.free);
    }
  }
}

// Every name a slot goes by is made from its one switch word, and the module tool reads that
// word as the slot's type.
TEST(SlotCoursesTest, EachSlotsSwitchesAreItsToolWordAndTheToolReadsItsType) {
  std::vector<std::string> probes;
  for (const PictureSlot& slot : PictureSlots()) {
    SCOPED_TRACE(slot.name);
    EXPECT_EQ(&Slot(slot.id), &slot);
    EXPECT_EQ(std::string(slot.releaseSwitch), std::string(" ") + slot.toolSwitch + " release");
    if (slot.addSwitch) EXPECT_EQ(std::string(slot.addSwitch), std::string(" ") + slot.toolSwitch + " ");
    EXPECT_EQ(slot.addSwitch == nullptr, slot.workFile == nullptr);
    uint16_t type = 0;
    EXPECT_TRUE(modtool::PictureTypeForSwitch(slot.toolSwitch, type));
    EXPECT_EQ(type, slot.moduleType);
    EXPECT_EQ(FindSlotByType(slot.moduleType), &slot);
    EXPECT_EQ(FindSlotByName(slot.name), &slot);
    for (int rom = 1; rom <= 2; ++rom) {
      if (slot.skinTarget[rom - 1] == kTargetNone) continue;
      int found = 0;
      EXPECT_EQ(FindSlotByTarget(slot.skinTarget[rom - 1], &found), &slot);
      EXPECT_EQ(found, rom);
      ASSERT_NE(slot.probe[rom - 1], nullptr);
      ASSERT_NE(slot.room[rom - 1], nullptr);
      probes.push_back(slot.probe[rom - 1]);
    }
  }
  std::sort(probes.begin(), probes.end());
  EXPECT_EQ(std::unique(probes.begin(), probes.end()), probes.end()) << "two slots share a probe copy";
  EXPECT_EQ(probes.size(), 6u);
}

}  // namespace
