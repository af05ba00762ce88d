// The command tests' program directory: the simulated board's portable core, the native module
// tool as "kill.exe" in a throw-away program directory, and a recording host.
#ifndef TESTS_COMMANDS_COMMANDS_FIXTURE_H
#define TESTS_COMMANDS_COMMANDS_FIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/flash_plan.h"
#include "commands/flash_roms.h"
#include "commands/start_up.h"
#include "image_test_files.h"
#include "platform/module_tool.h"
#include "sim_board.h"
#include "state/loaded_file.h"
#include "state/program_directory.h"
#include "state/rom_records.h"
#include "state/work_files.h"

namespace fs = std::filesystem;

inline std::vector<char> Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

// A program directory (made current) with the shipped files, and a copy of a generated board.
class CommandsTest : public testing::Test {
 public:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lumora-commands-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "board");
    fs::copy_file(MODTOOL_PROGRAM, dir_ / ShippedFiles::kModuleTool);
    fs::copy_file(fs::path(BOARDS_DIR) / ShippedFiles::kLevel2Image, dir_ / ShippedFiles::kLevel2Image);
    fs::copy_file(fs::path(BOARDS_DIR) / ShippedFiles::kLevel2ImageNvidia,
                  dir_ / ShippedFiles::kLevel2ImageNvidia);
    PinProgramDirectory(dir_.c_str());
    SetProgramDirectory();
    static char toolName[] = "kill.exe";
    gToolFileName = toolName;
    gBoardFeatures = {};
    gSpaceTable = {};
    picture_ = {};
    gUiPhase = kPhaseLoading;
    gProgressGauge = 0;
    gModeSwitchRequest = kSwitchNone;
    gRebootFlag = 0;
    RomRecordOf(1) = RomRecord();
    RomRecordOf(2) = RomRecord();
    romImage_ = LoadedRomImage();
    plan_.reset();
  }
  void TearDown() override {
    chdir("/");
    fs::remove_all(dir_);
  }

  // Opens a copy of the named board, with faults set in its board.ini when given.
  void UseBoard(const char* name, const std::string& faults = "") {
    for (const auto& entry : fs::directory_iterator(fs::path(BOARDS_DIR) / name))
      fs::copy_file(entry.path(), dir_ / "board" / entry.path().filename());
    if (!faults.empty())
      std::ofstream(dir_ / "board" / "board.ini", std::ios::app) << "\n[faults]\n" << faults;
    OpenBoard();
  }
  // A fresh program directory with a copy of the named board, started.
  void StartAfresh(const char* board) {
    TearDown();
    SetUp();
    UseBoard(board);
    StartUp();
  }
  // Opens the board copy anew, as each start of the program does.
  void OpenBoard() {
    sim_ = hwsim::Board::Open((dir_ / "board").string(), [](const std::string&) {});
    ASSERT_TRUE(sim_);
    identity_ = std::make_unique<SimIdentity>(*sim_);
    chip_ = std::make_unique<SimChip>(*sim_);
    lines_ = std::make_unique<SimLines>(*sim_);
    board_ = std::make_unique<Board>(Board{*identity_, *chip_, *lines_});
  }
  std::vector<char> Rom(int rom) const {
    return Contents(dir_ / "board" / (rom == 1 ? "rom1.bin" : "rom2.bin"));
  }
  std::vector<char> Work(const char* name) const { return Contents(dir_ / name); }
  // Starts as the window's creation does; the test expects it to go on.
  void StartUp() {
    ASSERT_EQ(RunStartUp(host_, *board_), 1) << testing::PrintToString(host_.Texts());
    host_ = RecordingHost();
  }
  // The flash of the ROM image work files as they are now, their plan answered as host_ answers.
  int FlashWorkImages() {
    const std::optional<ConfirmedPlan> plan = ConfirmFlashOfWorkImages(host_, *board_, "");
    return plan ? FlashRoms(host_, *board_, *plan) : 0;
  }
  // A loaded GIF89a (640x480 unless told) that fits every target, its one image at 0,0.
  void LoadPicture(const char* fileName = "logo.gif", int width = 640, int height = 480) {
    GifBytes bytes("GIF89a", width, height, 0x80);
    bytes.Image(0, 0, width, height);
    bytes.Trailer();
    const fs::path path = dir_ / "pictures" / fileName;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.bytes().data()), bytes.bytes().size());
    std::snprintf(picture_.path, sizeof picture_.path, "%s", path.c_str());
    std::snprintf(picture_.fileName, sizeof picture_.fileName, "%s", fileName);
    picture_.compressedSize = 100;
  }

  fs::path dir_;
  std::unique_ptr<hwsim::Board> sim_;
  std::unique_ptr<SimIdentity> identity_;
  std::unique_ptr<SimChip> chip_;
  std::unique_ptr<SimLines> lines_;
  std::unique_ptr<Board> board_;
  RecordingHost host_;
  LoadedPicture picture_ = {};  // what Load Image took: a picture
  LoadedRomImage romImage_;     // or a ROM image file
  std::optional<ConfirmedPlan> plan_;  // what the last command had confirmed, for the flash
};

#endif
