// Measures the flash of both ROMs of a board through the hardware library under Wine: the
// erase, write and read-back calls with the gauge repaints, from work files read in one piece.
// Usage: rom_flash_bench <board directory> (a copy of a generated board; its ROMs are written
// with their own contents, so the board stays as it was).
#include <windows.h>

#include <cstdio>

#include "commands/start_up.h"
#include "flash_with.h"
#include "platform/hardware.h"
#include "rom/board_flash_chip.h"
#include "state/program_state.h"
#include "state/work_files.h"
#include "ui/program_board.h"

namespace {
double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

class CountingChip : public BoardFlashChip {
 public:
  void EraseBlock(uint32_t address) override {
    ++erases;
    BoardFlashChip::EraseBlock(address);
  }
  void WritePiece(const uint8_t* data, uint32_t address) override {
    ++writes;
    BoardFlashChip::WritePiece(data, address);
  }
  bool ReadPiece(uint8_t* buffer, uint32_t address) override {
    ++reads;
    return BoardFlashChip::ReadPiece(buffer, address);
  }
  // The last step of the flash before the window is destroyed (which Wine under Xvfb takes
  // seconds over for a visible window: not the flash's time).
  void DisableWrite() override {
    QueryPerformanceCounter(&done);
    BoardFlashChip::DisableWrite();
  }
  unsigned long erases = 0, writes = 0, reads = 0;
  LARGE_INTEGER done = {};
};
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rom_flash_bench <board directory>\n");
    return 2;
  }
  char path[MAX_PATH];
  SetEnvironmentVariableA("LUMORA_BOARD", argv[1]);
  std::snprintf(path, sizeof path, "%s\\lumora.sys", argv[1]);
  CreateHardwareObjects(path);
  ReadRomFeatures(ProgramBoard().identity);
  std::snprintf(path, sizeof path, "%s\\rom1.bin", argv[1]);
  CopyFileA(path, WorkFiles::kRom1Image, FALSE);
  std::snprintf(path, sizeof path, "%s\\rom2.bin", argv[1]);
  if (gBoardFeatures.dualRomUsable) CopyFileA(path, WorkFiles::kRom2Image, FALSE);
  HWND window =
      CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 516, 383, nullptr, nullptr, nullptr, nullptr);
  CountingChip chip;
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  const int flashed = FlashWith(window, chip);
  std::printf(
      "ROM size %lu bytes, %d ROM(s): %s in %.3f s; %lu erases, %lu writes, %lu reads, "
      "gauge %lu\n",
      static_cast<unsigned long>(gBiosRom->GetSize()), gBoardFeatures.dualRomUsable ? 2 : 1,
      flashed ? "flashed" : "FAILED", Seconds(start, chip.done), chip.erases, chip.writes, chip.reads,
      static_cast<unsigned long>(gProgressGauge));
  DeleteFileA(WorkFiles::kRom1Image);
  DeleteFileA(WorkFiles::kRom2Image);
  return flashed ? 0 : 1;
}
