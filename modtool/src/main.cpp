// The BIOS module tool. Ships for Windows as "rnd.dat" and runs there as "kill.exe".
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lzh/fatal_error.h"
#include "modtool/command.h"

// The LH5 library's Expand ends through this; the tool never calls it (its extractor reports
// every fault), but a program linking the library defines it. The image is only replaced after
// a complete edit, so it would be left as it was.
void lzh::FatalError(const char* message) {
  std::fflush(stdout);
  std::fprintf(stderr, "modtool: %s\n", message);
  std::fflush(stderr);
  std::_Exit(modtool::kExitFailure);
}

int main(int argc, char** argv) {
  // The tool's output is gathered in memory and written with C stdio: the C++ console streams
  // would make the Windows build import run-time functions that Windows before XP lacks.
  const modtool::ToolRun run = modtool::RunTool(std::vector<std::string>(argv + 1, argv + argc));
  std::fwrite(run.out.data(), 1, run.out.size(), stdout);
  std::fflush(stdout);
  std::fwrite(run.err.data(), 1, run.err.size(), stderr);
  std::fflush(stderr);
  return run.status;
}
