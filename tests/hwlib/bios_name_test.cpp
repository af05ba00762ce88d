// The BIOS name the simulated board answers comes from the system BIOS in its live ROM as it is
// now; board.ini's only when that BIOS names no board of the maker's kind.
#include "bios_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board_dir.h"

namespace fs = std::filesystem;

namespace {

std::string GeneratedRom(const char* board) {
  std::ifstream file(fs::path(BOARDS_DIR) / board / "rom1.bin", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(BiosName, IsReadFromTheLiveRomAsItIsNowElseFromBoardIni) {
  const std::string own = GeneratedRom("default"), foreign = GeneratedRom("foreign");
  ASSERT_EQ(own.size(), foreign.size());
  const std::string ini = "[board]\nmaker=Korvo\nbios_model=W0000\nbios_version=V0.0 000000\nrom_size=" +
                          std::to_string(own.size()) + "\ndual_rom=0\n";
  struct Case {
    const char* what;
    std::string rom;
    const char* model;
    const char* version;
  } cases[] = {
      {"the board's own BIOS", own, "KV8-ProII", "V1.3 071204"},
      {"another board's BIOS written over it", foreign, "TX845-M", "R1.07 021119"},
      {"erased flash", std::string(own.size(), '\xFF'), "W0000", "V0.0 000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardDir dir(ini, 1, static_cast<uint32_t>(own.size()));
    dir.Write("rom1.bin", c.rom);
    auto board = hwsim::Board::Open(dir.Path(), nullptr);
    ASSERT_TRUE(board);
    std::string model, version;
    hwsim::ReadBiosName(*board, model, version);
    EXPECT_EQ(model, c.model);
    EXPECT_EQ(version, c.version);
  }
}

}  // namespace
