// The BIOS module tool. Ships for Windows as "rnd.dat" and runs there as "kill.exe".
#include <cstdio>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "state/version.h"
#include "lzh/fatal_error.h"
#include "modtool/command.h"

// The LH5 code's fatal faults end the tool with a failure status; the image is only
// replaced after a complete edit, so it is left as it was.
void lzh::FatalError(const char* message) {
  std::fflush(stdout);
  std::fprintf(stderr, "modtool: %s\n", message);
  std::fflush(stderr);
  std::_Exit(modtool::kExitFailure);
}

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && arguments[0] == "--version") {
    std::printf("modtool %s\n", kLumoraVersion);
    return 0;
  }
  try {
    // The tool's output is gathered in memory and written with C stdio: the C++ console streams
    // would make the Windows build import run-time functions that Windows before XP lacks.
    std::ostringstream out, err;
    int status = modtool::RunCommand(arguments, out, err);
    const std::string outText = out.str(), errText = err.str();
    std::fwrite(outText.data(), 1, outText.size(), stdout);
    std::fflush(stdout);
    std::fwrite(errText.data(), 1, errText.size(), stderr);
    std::fflush(stderr);
    return status;
  } catch (const std::bad_alloc&) {
    lzh::FatalError("out of memory");
  }
}
