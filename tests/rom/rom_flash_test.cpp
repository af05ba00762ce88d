// Flashing the work files into the simulated board of KorvoCLibA.dll (a throw-away board
// directory through LUMORA_BOARD), with a wrapper that counts what reaches the library.
#include "commands/flash_roms.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board_dir.h"
#include "commands/command_texts.h"
#include "flash_with.h"
#include "message_catcher.h"
#include "platform/hardware.h"
#include "rom/board_flash_chip.h"
#include "state/program_state.h"
#include "state/rom_records.h"
#include "state/work_files.h"

namespace {
namespace fs = std::filesystem;

// Flashes patterned work images into a simulated board and checks what the ROMs hold afterwards
// and which calls got there. FlashFixture sets up the board, the global state and the work files;
// FlashWith then runs the plan and the flash through a CountingChip, which records each erase and
// write before passing it on. The tests compare the ROM contents with the images, and the recorded
// calls, messages, reboot flag and window with what success or failure should leave. Fixtures
// share global hardware objects and the current directory, so one must be gone before the next is
// built.
constexpr int kSenseLine = 14;
constexpr int kToggleLine = 15;

// The board library's chip, counting erases (by ROM offset) and writes per live ROM, and
// noting the priority class the writes ran at.
class CountingChip : public BoardFlashChip {
 public:
  // The sense line is read here and the result remembered for the writes that follow; a reading
  // other than 1, even a failure, counts as ROM 1. Subtracting StartAddress turns the address into
  // an offset that can be compared with Blocks.
  void EraseBlock(uint32_t address) override {
    live_ = gPci->IsGPIOEnable(kSenseLine) == 1 ? 2 : 1;  // every block starts with its erase
    erases[live_].push_back(address - StartAddress());
    BoardFlashChip::EraseBlock(address);
  }
  void WritePiece(const uint8_t* data, uint32_t address) override {
    ++writes[live_];
    writePriority = GetPriorityClass(GetCurrentProcess());
    BoardFlashChip::WritePiece(data, address);
  }
  // Indexed by ROM number, 1 or 2; slot 0 of writes would take those that came before the first
  // erase.
  std::vector<uint32_t> erases[3];
  size_t writes[3] = {};
  DWORD writePriority = 0;

 private:
  int live_ = 0;
};

// i * 7 alone repeats every 256 bytes, so i >> 11 adds one per 2 KB to tell the blocks of a ROM
// apart: with seed 0x11, offset 0 holds 0x11 and offset 0x800 holds 0x12. The two seeds make the
// images differ at every offset.
std::vector<uint8_t> Pattern(uint32_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 11) + seed);
  return bytes;
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string BoardIni(uint32_t romSize, bool dual, const std::string& faults) {
  return "[board]\nmaker=Korvo\nrom_size=" + std::to_string(romSize) + "\ndual_rom=" + (dual ? "1" : "0") +
         "\nsense_line=" + std::to_string(kSenseLine) + "\ntoggle_line=" + std::to_string(kToggleLine) +
         "\n[faults]\n" + faults + "\n";
}

// A board directory, the hardware objects on it, a work directory made current with the
// images in it, and a window to flash for.
class FlashFixture {
  // Declared before work_, because members are initialised in this order and work_ is built from
  // the path of board_.
  BoardDir board_;
  fs::path work_;
  char previous_[MAX_PATH] = "";

 public:
  FlashFixture(uint32_t romSize, bool dual, const std::string& faults = "")
      : board_(BoardIni(romSize, dual, faults), dual ? 2 : 1, romSize),
        work_(fs::path(board_.Path()) / "work"),
        rom1Image(Pattern(romSize, 0x11)),
        rom2Image(Pattern(romSize, 0x22)) {
    fs::create_directory(work_);
    SetEnvironmentVariableA("LUMORA_BOARD", board_.Path().c_str());
    CreateHardwareObjects(board_.File("lumora.sys").c_str());
    // The features are set by hand instead of through ReadRomFeatures, with the same line numbers
    // that BoardIni gave the board.
    gBoardFeatures = {};
    RomRecordOf(1) = RomRecord();  // no content read at a start: nothing to write back
    RomRecordOf(2) = RomRecord();
    gBoardFeatures.dualRomUsable = dual ? 1 : 0;
    gBoardFeatures.senseLine = kSenseLine;
    gBoardFeatures.toggleLine = kToggleLine;
    gProgressGauge = 0;
    gRebootFlag = 0;
    GetCurrentDirectoryA(MAX_PATH, previous_);
    SetCurrentDirectoryA(work_.string().c_str());
    WriteBytes(work_ / WorkFiles::kRom1Image, rom1Image);
    if (dual) WriteBytes(work_ / WorkFiles::kRom2Image, rom2Image);
    window = CreateWindowA("STATIC", "flash", WS_POPUP, 0, 0, 500, 400, nullptr, nullptr, nullptr, nullptr);
  }
  // A successful flash has already destroyed the window, hence the check. The directory is left
  // and the board closed in this body, because board_ is destroyed only after it.
  ~FlashFixture() {
    if (IsWindow(window)) DestroyWindow(window);
    SetCurrentDirectoryA(previous_);
    delete gMemoryIo;  // closes the board, so that its directory can go
    gMemoryIo = nullptr;
  }
  std::vector<uint8_t> Rom(int rom) const { return board_.Rom(rom); }
  fs::path Work(const char* name) const { return work_ / name; }
  int LiveRom() const { return gPci->IsGPIOEnable(kSenseLine) == 1 ? 2 : 1; }

  std::vector<uint8_t> rom1Image, rom2Image;
  HWND window;
};

// One offset per 64 KB block, in rising order: 0x40000 gives 0, 0x10000, 0x20000 and 0x30000.
std::vector<uint32_t> Blocks(uint32_t romSize) {
  std::vector<uint32_t> offsets;
  for (uint32_t offset = 0; offset < romSize; offset += 0x10000) offsets.push_back(offset);
  return offsets;
}

struct BoardCase {
  const char* name;
  uint32_t romSize;
  bool dual;
};
// GoogleTest finds this by argument type and prints the name; otherwise it would print the raw
// bytes of the struct.
void PrintTo(const BoardCase& c, std::ostream* out) { *out << c.name; }

class FlashRomsTest : public testing::TestWithParam<BoardCase> {};

TEST_P(FlashRomsTest, LeavesEachRomEqualToItsWorkFileAndSetsTheRebootFlag) {
  const BoardCase& c = GetParam();
  FlashFixture f(c.romSize, c.dual);
  MessageCatcher messages;
  CountingChip chip;

  ASSERT_EQ(FlashWith(f.window, chip), 1);

  EXPECT_EQ(messages.texts,
            std::vector<std::string>{WrittenAndVerifiedText(c.dual ? "ROM 2 and ROM 1" : "ROM 1")});
  EXPECT_EQ(f.Rom(1), f.rom1Image);
  if (c.dual) {
    EXPECT_EQ(f.Rom(2), f.rom2Image);
  }
  EXPECT_EQ(chip.erases[1], Blocks(c.romSize));
  // A write carries 16 bytes, so 0x40000 bytes take 16384 writes; the exact count also shows that
  // no block was written twice.
  EXPECT_EQ(chip.writes[1], c.romSize / 16);
  EXPECT_EQ(chip.erases[2], c.dual ? Blocks(c.romSize) : std::vector<uint32_t>{});
  EXPECT_EQ(chip.writes[2], c.dual ? c.romSize / 16 : 0u);
  EXPECT_EQ(gProgressGauge, kGaugeWidth);
  EXPECT_EQ(gRebootFlag, 1);
  EXPECT_FALSE(IsWindow(f.window));
  EXPECT_EQ(f.LiveRom(), 1);
  // The priority class must differ from normal during the writes and be back to normal once the
  // flash returns.
  EXPECT_NE(chip.writePriority, static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
}

INSTANTIATE_TEST_SUITE_P(Boards, FlashRomsTest,
                         testing::Values(BoardCase{"SingleRom256K", 0x40000, false},
                                         BoardCase{"DualRom512K", 0x80000, true}),
                         [](const testing::TestParamInfo<BoardCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(FlashRomsFaultTest, AWriteFaultMidRomStopsThereAndIsToldWithNoRebootFlag) {
  struct {
    const char* name;
    bool dual;
    int faultRom;
    // The fault at 0x28000 lies in the third block, 0x20000 to 0x2FFFF. That block is erased
    // twice, for the first try and one retry, and the five blocks after it are never reached.
    std::vector<uint32_t> rom1Erases, rom2Erases;
  } cases[] = {
      {"single ROM", false, 1, {0, 0x10000, 0x20000, 0x20000}, {}},
      // ROM 2 goes first: its failure leaves ROM 1 untouched.
      {"dual ROM, ROM 2", true, 2, {}, {0, 0x10000, 0x20000, 0x20000}},
  };
  const uint32_t romSize = 0x80000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlashFixture f(romSize, c.dual, "fault_rom=" + std::to_string(c.faultRom) + "\nwrite_fail_at=0x28000");
    const std::vector<uint8_t> rom1Before = f.Rom(1);
    MessageCatcher messages;
    CountingChip chip;

    EXPECT_EQ(FlashWith(f.window, chip), 0);

    // Without content read at a start there is nothing to write back: the ROM is damaged.
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts[0], WriteFailedText(c.faultRom, false, false, c.dual, ""));
    EXPECT_EQ(gRebootFlag, 0);
    EXPECT_TRUE(IsWindow(f.window));
    EXPECT_EQ(chip.erases[1], c.rom1Erases);
    EXPECT_EQ(chip.erases[2], c.rom2Erases);
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
    const std::vector<uint8_t> faulted = f.Rom(c.faultRom);
    const std::vector<uint8_t>& image = c.faultRom == 1 ? f.rom1Image : f.rom2Image;
    // The two blocks before the failing one hold the new image; the failing block itself isn't
    // compared.
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 0x20000, faulted.begin()));
    if (c.dual) {
      EXPECT_EQ(f.Rom(1), rom1Before);
    }
  }
}

TEST(FlashRomsFaultTest, AMissingOrShortWorkFileStopsBeforeAnyErase) {
  struct {
    const char* name;
    bool dual;
    const char* file;
    bool remove;  // else cut one byte short
    // The number follows the ROM whose image is unusable: 002 for ROM 1, 001 for ROM 2.
    const char* message;
  } cases[] = {
      {"single ROM, ROM 1 image missing", false, WorkFiles::kRom1Image, true, "Lumora runtime error!(002)"},
      {"dual ROM, ROM 1 image missing", true, WorkFiles::kRom1Image, true, "Lumora runtime error!(002)"},
      {"dual ROM, ROM 2 image missing", true, WorkFiles::kRom2Image, true, "Lumora runtime error!(001)"},
      {"dual ROM, ROM 2 image short", true, WorkFiles::kRom2Image, false, "Lumora runtime error!(001)"},
      {"single ROM, ROM 1 image short", false, WorkFiles::kRom1Image, false, "Lumora runtime error!(002)"},
  };
  const uint32_t romSize = 0x80000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlashFixture f(romSize, c.dual);
    if (c.remove)
      fs::remove(f.Work(c.file));
    else
      fs::resize_file(f.Work(c.file), romSize - 1);
    const std::vector<uint8_t> rom1Before = f.Rom(1);
    const std::vector<uint8_t> rom2Before = c.dual ? f.Rom(2) : std::vector<uint8_t>{};
    MessageCatcher messages;
    CountingChip chip;

    EXPECT_EQ(FlashWith(f.window, chip), 0);

    EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
    // ROM 2 is flashed first, so on a dual board a bad ROM 1 image has to be found before ROM 2 is
    // erased; that is why both lists must be empty whichever file is at fault.
    EXPECT_TRUE(chip.erases[1].empty() && chip.erases[2].empty());
    EXPECT_EQ(chip.writes[1] + chip.writes[2], 0u);
    EXPECT_EQ(f.Rom(1), rom1Before);
    if (c.dual) {
      EXPECT_EQ(f.Rom(2), rom2Before);
    }
    EXPECT_EQ(gRebootFlag, 0);
    EXPECT_TRUE(IsWindow(f.window));
  }
}

}  // namespace
