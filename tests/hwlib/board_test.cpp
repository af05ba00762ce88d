#include "board.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "board_cases.h"
#include "board_dir.h"

namespace {

// Drives a board through the simulation core directly.
class SimPort {
 public:
  explicit SimPort(const BoardDir& dir) : board_(hwsim::Board::Open(dir.Path(), nullptr)) {
    if (!board_) throw std::runtime_error("board did not open");
  }
  uint32_t Start() { return board_->StartAddress(); }
  uint32_t Size() { return board_->Size(); }
  bool Read(uint8_t* buffer, uint32_t address, uint32_t count) {
    return board_->Read(address, buffer, count);
  }
  bool EnableWrite() {
    board_->SetWriteEnabled(true);
    return true;
  }
  bool DisableWrite() {
    board_->SetWriteEnabled(false);
    return true;
  }
  bool Erase(uint32_t address, uint32_t size) { return board_->Erase(address, size); }
  bool Write(const uint8_t* data, uint32_t address) { return board_->Write(data, address); }
  int Gpio(int line) { return board_->GpioLevel(line); }
  bool Drive(int line, bool enabled) { return board_->DriveGpio(line, enabled); }

 private:
  std::unique_ptr<hwsim::Board> board_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sim, BoardCases, SimPort);

std::vector<std::string> Reports(const BoardDir& dir, std::unique_ptr<hwsim::Board>* board = nullptr) {
  std::vector<std::string> reports;
  auto opened = hwsim::Board::Open(dir.Path(), [&](const std::string& s) { reports.push_back(s); });
  if (board) *board = std::move(opened);
  return reports;
}

TEST(Board, DirectoryWithoutBoardIniDoesNotOpen) {
  BoardDir dir(DualBoardIni());
  std::remove(dir.File("board.ini").c_str());
  std::unique_ptr<hwsim::Board> board;
  EXPECT_EQ(Reports(dir, &board).size(), 1u);
  EXPECT_EQ(board, nullptr);
}

TEST(Board, MakesStateFileOnFirstUseAndReportsAShortRom) {
  BoardDir dir(DualBoardIni());
  dir.Write("rom2.bin", "short");
  std::unique_ptr<hwsim::Board> board;
  std::vector<std::string> reports = Reports(dir, &board);
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("rom2.bin"), std::string::npos);
  EXPECT_EQ(hwsim::ParseBoardState(dir.Text("state.ini"), nullptr).liveRom, 1);
}

#ifndef _WIN32
// Another process may cut the file short; reading the mapping past its end would raise SIGBUS.
TEST(Board, ARomFileShortenedWhileMappedIsAnAbsentRom) {
  BoardDir dir(DualBoardIni());
  std::vector<std::string> reports;
  std::unique_ptr<hwsim::Board> board =
      hwsim::Board::Open(dir.Path(), [&](const std::string& s) { reports.push_back(s); });
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(reports.empty());
  const uint32_t start = board->StartAddress(), size = board->Size();
  ASSERT_EQ(size, kTestRomSize);
  std::vector<uint8_t> buffer(size);
  ASSERT_TRUE(board->Read(start, buffer.data(), size));
  std::filesystem::resize_file(dir.File("rom1.bin"), kTestRomSize / 2);
  EXPECT_FALSE(board->Read(start, buffer.data(), size));
  EXPECT_EQ(buffer, std::vector<uint8_t>(size, 0xFF));
  EXPECT_EQ(board->Size(), 0u);
  EXPECT_EQ(board->StartAddress(), 0u);
  board->SetWriteEnabled(true);
  const std::vector<uint8_t> unit(hwsim::kWriteUnit, 0x00);
  EXPECT_FALSE(board->Write(unit.data(), start));
  EXPECT_FALSE(board->Erase(start, hwsim::kEraseBlock));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("rom1.bin changed size"), std::string::npos) << reports[0];
  // Grown back to its size, it stays absent, as a file of the wrong size at start does.
  std::filesystem::resize_file(dir.File("rom1.bin"), kTestRomSize);
  EXPECT_EQ(board->Size(), 0u);
  EXPECT_FALSE(board->Read(start, buffer.data(), size));
}
#endif

TEST(Board, LinesOtherThanTheRomLinesHoldWhatIsDriven) {
  BoardDir dir(DualBoardIni());
  SimPort port(dir);
  EXPECT_EQ(port.Gpio(3), 0);
  EXPECT_TRUE(port.Drive(3, true));
  EXPECT_EQ(port.Gpio(3), 1);
  EXPECT_TRUE(port.Drive(kSense, true));
  EXPECT_EQ(port.Gpio(kSense), 0) << "the sense line is an input";
  for (int line : {-1, 64}) {
    EXPECT_EQ(port.Gpio(line), -1);
    EXPECT_FALSE(port.Drive(line, true));
  }
}

TEST(Board, SwitchMadeByAnotherInstanceIsSeenAtTheNextGpioOperation) {
  BoardDir dir(DualBoardIni());
  SimPort reader(dir), switcher(dir);
  EXPECT_EQ(reader.Gpio(kSense), 0);
  Pulse(switcher);
  EXPECT_EQ(reader.Gpio(kSense), 1);
  EXPECT_EQ(ReadBytes(reader, 0, 16), Fill(16, kRom2Fill));
}

TEST(Board, ToggleFailsAndNothingSwitchesWhenStateCannotBeKept) {
  BoardDir dir(DualBoardIni());
  std::filesystem::create_directory(dir.File("state.ini"));  // in the way of the state file
  SimPort port(dir);
  EXPECT_FALSE(port.Drive(kToggle, true));
  EXPECT_FALSE(port.Drive(kToggle, false));
  EXPECT_EQ(port.Gpio(kSense), 0);
  EXPECT_EQ(ReadBytes(port, 0, 16), Fill(16, kRom1Fill));
}

TEST(BoardDeathTest, PowerCutEndsTheWritingProcessOnceAndLeavesTheRomHalfWritten) {
  constexpr uint32_t kCut = 0x8008;
  BoardDir dir(DualBoardIni("", "fault_rom=2\npower_cut_at=0x8008"));
  {
    SimPort port(dir);
    ASSERT_TRUE(FlashWhole(port, 0x00)) << "ROM 1 has no power cut";
    Pulse(port);
  }
  EXPECT_EXIT(
      {
        SimPort port(dir);
        FlashWhole(port, 0x00);
      },
      ::testing::ExitedWithCode(hwsim::kPowerCutExitCode), "");
  std::vector<uint8_t> rom = dir.Rom(2);
  EXPECT_EQ(Slice(rom, 0, kCut), Fill(kCut, 0x00));
  EXPECT_EQ(Slice(rom, kCut, kBlock - kCut), Fill(kBlock - kCut, 0xFF)) << "the block was erased";
  EXPECT_EQ(Slice(rom, kBlock, kBlock), Fill(kBlock, kRom2Fill)) << "the next block never was";
  EXPECT_TRUE(hwsim::ParseBoardState(dir.Text("state.ini"), nullptr).powerCutDone);

  SimPort again(dir);
  EXPECT_TRUE(FlashWhole(again, 0x00)) << "the cut strikes once";
  EXPECT_EQ(dir.Rom(2), Fill(kTestRomSize, 0x00));
}

}  // namespace
