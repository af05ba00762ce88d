// The simulated board's identity, features and fault switches, as board.ini gives them.
#ifndef HWSIM_BOARD_CONFIG_H
#define HWSIM_BOARD_CONFIG_H

#include <cstdint>
#include <functional>
#include <string>

namespace hwsim {

// Receives one line of text per problem found in the board directory.
using Reporter = std::function<void(const std::string&)>;

enum class SenseFault { kOk, kStuck, kFail };
enum class HyperThreading { kAuto, kOff, kOn };

constexpr int kGpioLines = 64;
constexpr int kCmosBytes = 128;
constexpr uint32_t kEraseBlock = 0x10000;
constexpr int64_t kNever = -1;
constexpr int64_t kEveryTime = -1;

struct BoardConfig {
  std::string maker = "Korvo";
  std::string biosModel = "W6330VMS";
  std::string biosVersion = "V1.2 052103";
  uint32_t romSize = 524288;
  bool dualRom = true;
  bool prism = true;
  bool cadenza = true;
  bool fullscreenLogo = true;
  int senseLine = 14;
  int toggleLine = 15;
  uint16_t pciVendor = 0x1106;
  uint8_t cmos[kCmosBytes] = {};
  HyperThreading hyperThreading = HyperThreading::kAuto;
  SenseFault sense = SenseFault::kOk;
  int missingRom = 0;  // 0: none, else the absent ROM
  int faultRom = 1;
  int64_t eraseFailAt = kNever;         // ROM offset from which Erase fails
  int64_t writeFailAt = kNever;         // ROM offset from which Write fails
  int64_t readFailAt = kNever;          // ROM offset from which Read fails, every time
  int64_t eraseFailTimes = kEveryTime;  // failing erases before erases work again
  int64_t writeFailTimes = kEveryTime;  // failing writes before writes work again
  int64_t powerCutAt = kNever;          // ROM offset at which the writing process ends
};

// Every key missing, out of range or unknown keeps its default; the last three are reported.
BoardConfig ParseBoardConfig(const std::string& text, const Reporter& report);

// Which ROM is live and the toggle line's level, as state.ini keeps them.
struct BoardState {
  int liveRom = 1;
  int toggleLevel = 0;
  bool powerCutDone = false;  // a board loses power once
};

BoardState ParseBoardState(const std::string& text, const Reporter& report);
std::string FormatBoardState(const BoardState& state);

}  // namespace hwsim

#endif
