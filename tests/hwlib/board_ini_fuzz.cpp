// board.ini and state.ini text from anywhere must give a configuration the board can trust.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t reports = 0;
  hwsim::BoardConfig c = hwsim::ParseBoardConfig(text, [&](const std::string&) { ++reports; });
  bool sound = c.romSize >= 131072 && c.romSize <= 1048576 && c.romSize % hwsim::kEraseBlock == 0 &&
               c.senseLine >= 0 && c.senseLine < hwsim::kGpioLines && c.toggleLine >= 0 &&
               c.toggleLine < hwsim::kGpioLines && c.missingRom >= 0 && c.missingRom <= 2 &&
               (c.faultRom == 1 || c.faultRom == 2) && c.eraseFailAt >= -1 && c.writeFailAt >= -1 &&
               c.eraseFailTimes >= -1 && c.writeFailTimes >= -1 && c.powerCutAt >= -1;
  hwsim::BoardState s = hwsim::ParseBoardState(text, nullptr);
  sound = sound && (s.liveRom == 1 || s.liveRom == 2) && (s.toggleLevel == 0 || s.toggleLevel == 1);
  if (!sound) std::abort();
  return 0;
}
