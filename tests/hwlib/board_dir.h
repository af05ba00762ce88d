// A throw-away board directory: board.ini as given, ROM files of known contents, a driver file.
#ifndef TESTS_HWLIB_BOARD_DIR_H
#define TESTS_HWLIB_BOARD_DIR_H

#include <cstdint>
#include <string>
#include <vector>

// The fill of each ROM file as made, so that a read from the wrong ROM shows.
constexpr uint8_t kRom1Fill = 0xA1;
constexpr uint8_t kRom2Fill = 0xB2;
// What test buffers hold before a call: neither erased flash nor zeroed memory.
constexpr uint8_t kUntouched = 0xCC;
constexpr uint32_t kTestRomSize = 0x20000;
constexpr uint32_t kTestRomStart = 0xFFFE0000;

class BoardDir {
 public:
  // boardIni is written as board.ini; rom1.bin and rom2.bin (each romSize bytes) are made
  // unless roms is 1, then rom1.bin only.
  explicit BoardDir(const std::string& boardIni, int roms = 2, uint32_t romSize = kTestRomSize);
  ~BoardDir();
  BoardDir(const BoardDir&) = delete;
  BoardDir& operator=(const BoardDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const;
  std::vector<uint8_t> Rom(int rom) const;  // the file as it is now
  std::string Text(const std::string& name) const;
  void Write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

// board.ini of a dual-ROM board of test size with the given extra lines appended to [board]
// and a [faults] section.
std::string DualBoardIni(const std::string& boardLines = "", const std::string& faultLines = "");

#endif
