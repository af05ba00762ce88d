// A simulated board kept in a board directory: its flash ROMs, GPIO lines and identity.
//
// The ROM files are mapped into memory, so reads cost no file access and every erase or write
// reaches the file at once. Which ROM is live and the toggle line's level live in state.ini;
// they are read again at each GPIO operation and whenever a program starts work on the ROM
// (StartAddress, SetWriteEnabled, Erase), so a switch made by another process is seen there.
#ifndef HWSIM_BOARD_H
#define HWSIM_BOARD_H

#include <cstdint>
#include <memory>
#include <string>

#include "board_config.h"
#include "board_files.h"

namespace hwsim {

constexpr uint32_t kWriteUnit = 16;
// The exit status of a process that the board's power cut ended.
constexpr int kPowerCutExitCode = 99;

class Board {
 public:
  // nullptr when the directory has no readable board.ini. Problems are reported through report.
  static std::unique_ptr<Board> Open(const std::string& dir, Reporter report);

  const BoardConfig& Config() const { return config_; }
  int LiveRom();

  // The live ROM, at absolute addresses ending at 4 GiB. Size and StartAddress are 0 when the
  // live ROM is absent.
  uint32_t Size() const;
  uint32_t StartAddress();
  // Bytes that cannot be read come back as 0xFF; true when all count bytes were read.
  bool Read(uint32_t address, uint8_t* buffer, uint32_t count) const;
  void SetWriteEnabled(bool enabled);
  bool WriteEnabled() const { return writeEnabled_; }
  // Erases whole 64 KB blocks to 0xFF: address block-aligned, size a multiple of the block.
  bool Erase(uint32_t address, uint32_t size);
  // Programs kWriteUnit bytes; each byte becomes old AND new. The write that reaches the power
  // cut programs its bytes below it and ends the process.
  bool Write(const uint8_t* data, uint32_t address);

  // GPIO lines 0 to 63: 1 enabled, 0 not, -1 when the line cannot be read.
  int GpioLevel(int line);
  // Drives a line; a falling edge of the toggle line switches the live ROM.
  bool DriveGpio(int line, bool enabled);

 private:
  Board(const std::string& dir, Reporter report, const BoardConfig& config);
  void MapRom(int rom);
  void Sync();
  bool Save(const BoardState& state);
  MappedFile* LiveFile() const;
  // The live ROM's offset of [address, address + count), or -1 outside it.
  int64_t Offset(uint32_t address, uint32_t count) const;
  // Whether an operation on [offset, offset + count) of the live ROM meets a fault switch; a
  // switch that fails a number of times counts its failures in *failed.
  bool Faulty(int64_t failAt, int64_t times, int64_t* failed, int64_t offset, uint32_t count);
  // How many of count bytes from offset lie before a power cut still to come.
  uint32_t BeforePowerCut(int64_t offset, uint32_t count) const;
  [[noreturn]] void CutPower(int64_t offset);

  std::string dir_;
  Reporter report_;
  BoardConfig config_;
  BoardState state_;
  mutable std::unique_ptr<MappedFile> roms_[2];  // dropped by LiveFile when its size changes
  uint8_t lines_[kGpioLines] = {};
  bool writeEnabled_ = false;
  int64_t eraseFailures_ = 0, writeFailures_ = 0;
};

}  // namespace hwsim

#endif
