// Measures one module-tool run as the start-up makes them: a release and a free-space query
// on a ROM image, through "cmd /c" in a hidden console under Wine.
// Usage: tool_run_bench <folder holding kill.exe and a ROM image named image.bin>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/hardware.h"
#include "platform/module_tool.h"
#include "platform/tool_switches.h"
#include "state/picture_slots.h"

namespace {
constexpr int kRuns = 5;

double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return double(counter.QuadPart) / double(frequency.QuadPart);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !SetCurrentDirectoryA(argv[1])) {
    std::fprintf(stderr, "usage: tool_run_bench <folder with kill.exe and image.bin>\n");
    return 2;
  }
  static char toolName[260] = "kill.exe";
  gToolFileName = toolName;
  double start = Now();
  uint32_t space = 0;
  for (int i = 0; i < kRuns; ++i) space = QueryFreeSpace("image.bin");
  const double query = (Now() - start) / kRuns;
  start = Now();
  for (int i = 0; i < kRuns; ++i) RunToolOnImage("image.bin", Slot(SlotId::kFurther).releaseSwitch);
  const double release = (Now() - start) / kRuns;
  std::printf("free space %lu: query %.3f s, release %.3f s per run (of which 0.100 s fixed)\n",
              static_cast<unsigned long>(space), query, release);
  return 0;
}
