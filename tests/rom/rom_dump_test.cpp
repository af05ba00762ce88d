// ROM selection and dump against the hardware library on a simulated board, under Wine.
#include "rom/rom_dump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/command_phase.h"
#include "commands/start_up.h"
#include "platform/hardware.h"
#include "rom/gauge_rule.h"
#include "rom/rom_select.h"
#include "state/program_state.h"
#include "test_folders.h"
#include "ui/program_board.h"
#include "ui/window_host.h"

namespace {

// Checks that the bytes dumped from a simulated board equal the pattern put into its ROM files.
// Each test first calls MakeBoard, which writes the board files, builds the shared hardware
// objects and clears the global features and gauge; ReadRomFeatures then fills the features and
// gives the gauge step. Selection comes before the dump, because the dump takes no ROM number and
// reads the ROM that is live.
constexpr uint32_t kRomSize = 0x20000;

// Gives each ROM its own contents, so that a dump of the wrong one can't pass: offset 8 holds 7 in
// ROM 1 and 13 in ROM 2.
std::vector<char> Pattern(int rom) {
  std::vector<char> bytes(kRomSize);
  for (uint32_t i = 0; i < kRomSize; ++i) bytes[i] = static_cast<char>((i * (rom == 1 ? 7 : 13)) >> 3);
  return bytes;
}

// A file that can't be opened yields an empty vector, which then fails the comparison with the
// pattern.
std::vector<char> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

// A throw-away board directory, named by LUMORA_BOARD, with the shared objects built on it,
// and a hidden window for the gauge repaints. The directory is also the current one.
class BoardFixture : public testing::Test {
 protected:
  // The text in faults goes under the last section header, so it must be whole key=value lines.
  // The files are complete before CreateHardwareObjects runs, as each temporary stream closes at
  // the end of its statement.
  void MakeBoard(bool dual, const std::string& faults = "") {
    std::ofstream(File("board.ini")) << "[board]\nmaker=Korvo\nrom_size=" << kRomSize
                                     << "\ndual_rom=" << (dual ? 1 : 0)
                                     << "\nsense_line=14\ntoggle_line=15\n[faults]\n"
                                     << faults;
    for (int rom = 1; rom <= (dual ? 2 : 1); ++rom) {
      const std::vector<char> bytes = Pattern(rom);
      std::ofstream(File(rom == 1 ? "rom1.bin" : "rom2.bin"), std::ios::binary)
          .write(bytes.data(), bytes.size());
    }
    std::ofstream(File("lumora.sys")) << "driver";
    SetEnvironmentVariableA("LUMORA_BOARD", folder_.Path().c_str());
    GetCurrentDirectoryA(MAX_PATH, previous_);
    SetCurrentDirectoryA(folder_.Path().c_str());
    CreateHardwareObjects(File("lumora.sys").c_str());
    gBoardFeatures = BoardFeatures{};
    gProgressGauge = 0;
    window_ = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
  }
  // Leaves the board directory before folder_ is destroyed, since Windows doesn't remove a
  // directory that is a process's current one.
  void TearDown() override {
    if (window_) DestroyWindow(window_);
    SetCurrentDirectoryA(previous_);
  }

  std::string File(const char* name) const { return folder_.File(name); }
  // The dump through the board library's chip, the gauge painted in the window.
  void Dump(const char* fileName, uint32_t base, uint32_t step) {
    WindowHost host(window_);
    DumpRom(ProgramBoard().chip, fileName, GaugeProgress(host, base, step));
  }
  std::string State() const {
    std::ifstream file(File("state.ini"));
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  TestFolder folder_{"dump"};
  char previous_[MAX_PATH] = {};
  HWND window_ = nullptr;
};

TEST_F(BoardFixture, DualBoardDumpsEachRomByteForByteAndFillsTheGauge) {
  MakeBoard(true);
  const uint32_t step = ReadRomFeatures(ProgramBoard().identity);
  EXPECT_EQ(step, kGaugeStepTwoRoms);
  EXPECT_EQ(gBoardFeatures.senseLine, 14);
  EXPECT_EQ(gBoardFeatures.toggleLine, 15);

  ASSERT_EQ(SelectRom(1), 1);
  Dump("dump.tmp", kGaugeBaseFirstRom, step);
  EXPECT_EQ(ReadFile(File("dump.tmp")), Pattern(1));
  // The gauge carries over between the dumps: ROM 1 takes it from 0 to the second base, ROM 2 from
  // there to the full width.
  EXPECT_EQ(gProgressGauge, kGaugeBaseSecondRom);

  ASSERT_EQ(SelectRom(2), 1);
  Dump("dump.tmp", kGaugeBaseSecondRom, step);
  EXPECT_EQ(ReadFile(File("dump.tmp")), Pattern(2));
  EXPECT_EQ(gProgressGauge, kGaugeWidth);

  ASSERT_EQ(SelectRom(1), 1);
  EXPECT_NE(State().find("live_rom=1"), std::string::npos) << State();
}

TEST_F(BoardFixture, Rom2ThatNeverShowsOnTheSenseLineIsNotSelected) {
  MakeBoard(true, "sense=stuck\n");
  ReadRomFeatures(ProgramBoard().identity);
  EXPECT_EQ(SelectRom(2), 0);
}

TEST_F(BoardFixture, SingleRomBoardNeedsNoSelection) {
  MakeBoard(false);
  EXPECT_EQ(ReadRomFeatures(ProgramBoard().identity), kGaugeStepOneRom);
  EXPECT_EQ(gBoardFeatures.dualRomUsable, 0);
  // With one ROM, asking for ROM 2 counts as success, and the dump below still gives ROM 1's
  // bytes.
  EXPECT_EQ(SelectRom(2), 1);
  Dump("dump.tmp", kGaugeBaseFirstRom, kGaugeStepOneRom);
  EXPECT_EQ(ReadFile(File("dump.tmp")), Pattern(1));
  EXPECT_EQ(gProgressGauge, kGaugeWidth);
}

}  // namespace
