// Measures what the start-up costs besides the module tool: the dump of both ROMs of a
// 512 KB dual-ROM board, with the gauge repaints, through the hardware library under Wine.
// Usage: rom_dump_bench <board directory> (a copy of a generated board).
#include <windows.h>

#include <cstdio>

#include "commands/command_phase.h"
#include "commands/start_up.h"
#include "platform/hardware.h"
#include "rom/gauge_rule.h"
#include "rom/rom_dump.h"
#include "rom/rom_select.h"
#include "state/program_state.h"
#include "ui/program_board.h"
#include "ui/window_host.h"

namespace {
double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rom_dump_bench <board directory>\n");
    return 2;
  }
  SetEnvironmentVariableA("LUMORA_BOARD", argv[1]);
  char driver[MAX_PATH];
  std::snprintf(driver, sizeof driver, "%s\\lumora.sys", argv[1]);
  CreateHardwareObjects(driver);
  HWND window =
      CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 516, 383, nullptr, nullptr, nullptr, nullptr);
  const uint32_t step = ReadRomFeatures(ProgramBoard().identity);
  WindowHost host(window);
  LARGE_INTEGER start, dumped1, dumped2;
  QueryPerformanceCounter(&start);
  SelectRom(1);
  DumpRom(ProgramBoard().chip, "bench1.tmp", GaugeProgress(host, kGaugeBaseFirstRom, step));
  QueryPerformanceCounter(&dumped1);
  SelectRom(2);
  DumpRom(ProgramBoard().chip, "bench2.tmp", GaugeProgress(host, kGaugeBaseSecondRom, step));
  SelectRom(1);
  QueryPerformanceCounter(&dumped2);
  std::printf("ROM size %lu bytes: ROM 1 dump %.3f s, ROM 2 selection and dump %.3f s, gauge %lu\n",
              static_cast<unsigned long>(gBiosRom->GetSize()), Seconds(start, dumped1),
              Seconds(dumped1, dumped2), static_cast<unsigned long>(gProgressGauge));
  DeleteFileA("bench1.tmp");
  DeleteFileA("bench2.tmp");
  return 0;
}
