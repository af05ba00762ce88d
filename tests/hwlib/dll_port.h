// Drives a board directory through KorvoCLibA.dll, as the program does.
#ifndef TESTS_HWLIB_DLL_PORT_H
#define TESTS_HWLIB_DLL_PORT_H

#include "KorvoCLibA.h"
#include "board_dir.h"

#include <string>

// Points the library at a board directory for the objects made afterwards.
inline const char* UseBoard(const std::string& path) {
  SetEnvironmentVariableA("LUMORA_BOARD", path.c_str());
  return "Lumora";
}

class DllPort {
 public:
  // board: the board directory the library is pointed at, dir's own when empty.
  explicit DllPort(const BoardDir& dir, const std::string& board = "")
      : io_(UseBoard(board.empty() ? dir.Path() : board), dir.File("lumora.sys").c_str()),
        rom_(io_.GetDriverHandle(), 1),
        pci_(io_.GetDriverHandle()),
        mb_(io_.GetDriverHandle()),
        cmos_(io_.GetDriverHandle()) {}
  uint32_t Start() { return rom_.GetStartAddress(); }
  uint32_t Size() { return rom_.GetSize(); }
  bool Read(uint8_t* buffer, uint32_t address, uint32_t count) {
    return rom_.Read(buffer, address, count) != 0;
  }
  bool EnableWrite() { return rom_.EnableWrite() != 0; }
  bool DisableWrite() { return rom_.DisableWrite() != 0; }
  bool Erase(uint32_t address, uint32_t size) { return rom_.Erase(address, size) != 0; }
  bool Write(const uint8_t* data, uint32_t address) { return rom_.Write(data, address) != 0; }
  int Gpio(int line) { return pci_.IsGPIOEnable(line); }
  bool Drive(int line, bool enabled) {
    return (enabled ? pci_.EnableGPIO(line) : pci_.DisableGPIO(line)) != 0;
  }

  CMemoryIo io_;
  CAwardBiosRom rom_;
  CPci pci_;
  CMbInformation mb_;
  CCmos cmos_;
};

#endif
