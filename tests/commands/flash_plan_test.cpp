// The confirmed plan against the simulated board: the bytes its plan was made from are the bytes
// the flash writes, whatever becomes of the work files after the Yes.
#include "commands/flash_plan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "commands/command_texts.h"
#include "commands/flash_roms.h"
#include "commands/skin_update.h"
#include "commands_fixture.h"

namespace {
using namespace WorkFiles;

// Only the user's Yes makes a confirmed plan: none from nothing, from a plan or from another.
static_assert(!std::is_default_constructible_v<ConfirmedPlan>);
static_assert(!std::is_constructible_v<ConfirmedPlan, FlashPlan>);
static_assert(!std::is_copy_constructible_v<ConfirmedPlan>);

std::vector<uint8_t> Bytes(const std::vector<char>& chars) { return std::vector<uint8_t>(chars.begin(), chars.end()); }

void FlipByteAt(const fs::path& file, std::streamoff at) {
  std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
  stream.seekg(at);
  const char byte = static_cast<char>(stream.get());
  stream.seekp(at);
  stream.put(static_cast<char>(~byte));
}

class FlashPlanTest : public CommandsTest {};

// After the Yes to a Cadenza update of ROM 1 (which changes both ROMs of the default board) a
// work file changes, goes or is cut short: each ROM still gets what its plan showed.
TEST_F(FlashPlanTest, EachRomGetsTheBytesOfThePlanItsYesWasGivenTo) {
  struct Case {
    const char* what;
    const char* file;
    void (*afterYes)(const fs::path& file);
  };
  const Case cases[] = {
      {"ROM 1 image changed", kRom1Image, [](const fs::path& file) { FlipByteAt(file, 0x100); }},
      {"ROM 2 image changed", kRom2Image, [](const fs::path& file) { FlipByteAt(file, 0x100); }},
      {"ROM 1 image removed", kRom1Image, [](const fs::path& file) { fs::remove(file); }},
      {"ROM 2 image cut short", kRom2Image, [](const fs::path& file) { fs::resize_file(file, 0x10000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh("default");
    LoadPicture();
    host_.target = kTargetRom1Cadenza;
    const std::optional<ConfirmedPlan> plan = RunSkinUpdate(host_, *board_);
    ASSERT_TRUE(plan) << testing::PrintToString(host_.Texts());
    ASSERT_EQ(host_.plans, std::vector<std::string>{plan->Text()}) << "the plan flashed is the plan shown";
    const std::vector<char> planned1 = Work(kRom1Image), planned2 = Work(kRom2Image);
    ASSERT_EQ(plan->Roms().size(), 2u);
    EXPECT_EQ(plan->Roms()[0].rom, 2);
    EXPECT_EQ(plan->Roms()[0].image, Bytes(planned2));
    EXPECT_EQ(plan->Roms()[1].image, Bytes(planned1));

    c.afterYes(dir_ / c.file);

    ASSERT_EQ(FlashRoms(host_, *board_, *plan), 1) << testing::PrintToString(host_.Texts());
    EXPECT_EQ(host_.Texts(), std::vector<std::string>{WrittenAndVerifiedText("ROM 2 and ROM 1")});
    EXPECT_EQ(Rom(1), planned1);
    EXPECT_EQ(Rom(2), planned2);
    EXPECT_EQ(RomRecordOf(1).content, Bytes(planned1));
    EXPECT_EQ(gRebootFlag, 1);
  }
}

// A work file longer than the ROM is planned, shown and written as its first ROM-size bytes:
// one whose ROM part is what the ROM holds changes nothing and is not written.
TEST_F(FlashPlanTest, AWorkFileLongerThanTheRomIsPlannedAsTheRomsSizeOnly) {
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed);
    StartAfresh("single-256k");
    const uint32_t romSize = board_->chip.Size();
    if (changed) FlipByteAt(dir_ / kRom1Image, 0x100);
    const std::vector<char> planned = Work(kRom1Image);
    std::ofstream(dir_ / kRom1Image, std::ios::binary | std::ios::app) << std::string(16, '\x5A');

    const std::optional<ConfirmedPlan> plan = ConfirmFlashOfWorkImages(host_, *board_, "");

    if (!changed) {
      EXPECT_FALSE(plan);
      EXPECT_TRUE(host_.plans.empty());
      EXPECT_EQ(host_.Texts(), std::vector<std::string>{NothingToWriteText()});
      continue;
    }
    ASSERT_TRUE(plan) << testing::PrintToString(host_.Texts());
    ASSERT_EQ(plan->Roms().size(), 1u);
    EXPECT_EQ(plan->Roms()[0].image.size(), romSize);
    ASSERT_EQ(FlashRoms(host_, *board_, *plan), 1) << testing::PrintToString(host_.Texts());
    EXPECT_EQ(Rom(1), planned);
    EXPECT_EQ(RomRecordOf(1).content.size(), romSize);
  }
}

}  // namespace
