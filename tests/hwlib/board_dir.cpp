#include "board_dir.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string NewDirectory() {
  static std::atomic<unsigned> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path dir = fs::temp_directory_path() /
                   ("hwlib-board-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    if (fs::create_directory(dir)) return dir.string();
  }
  throw std::runtime_error("cannot make a board directory");
}

}  // namespace

BoardDir::BoardDir(const std::string& boardIni, int roms, uint32_t romSize) : path_(NewDirectory()) {
  Write("board.ini", boardIni);
  Write("lumora.sys", "placeholder");
  Write("rom1.bin", std::string(romSize, static_cast<char>(kRom1Fill)));
  if (roms == 2) Write("rom2.bin", std::string(romSize, static_cast<char>(kRom2Fill)));
}

BoardDir::~BoardDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string BoardDir::File(const std::string& name) const { return (fs::path(path_) / name).string(); }

std::string BoardDir::Text(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> BoardDir::Rom(int rom) const {
  std::string bytes = Text(rom == 1 ? "rom1.bin" : "rom2.bin");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void BoardDir::Write(const std::string& name, const std::string& text) const {
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + File(name));
}

std::string DualBoardIni(const std::string& boardLines, const std::string& faultLines) {
  return "[board]\nmaker=Korvo\nrom_size=" + std::to_string(kTestRomSize) +
         "\ndual_rom=1\nsense_line=14\ntoggle_line=15\n" + boardLines + "\n[faults]\n" + faultLines + "\n";
}
