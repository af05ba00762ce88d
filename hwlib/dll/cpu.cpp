#include "KorvoCLibA.h"
#include "board_files.h"
#include "cpu.h"
#include "library.h"

CCpu::CCpu() {}

CCpu::~CCpu() {}

int CCpu::IsHyperThreadingCPU() {
  // A board may fix the answer for tests; otherwise the processor tells.
  std::string text;
  if (hwsim::ReadTextFile(hwsim::JoinPath(korvo::BoardDirectory(), "board.ini"), &text)) {
    hwsim::HyperThreading setting = hwsim::ParseBoardConfig(text, korvo::Report).hyperThreading;
    if (setting != hwsim::HyperThreading::kAuto) return setting == hwsim::HyperThreading::kOn;
  }
  return hwsim::RunsHyperThreading(hwsim::ReadCpuIdentity());
}
