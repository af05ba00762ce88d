// The BIOS module tool. Ships for Windows as "rnd.dat" and runs there as "kill.exe".
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "lzh/fatal_error.h"
#include "modtool/command.h"

// The LH5 code's fatal faults end the tool with a failure status; the image is only
// replaced after a complete edit, so it is left as it was.
void FatalError(const char* message) {
  std::fflush(stdout);
  std::fprintf(stderr, "modtool: %s\n", message);
  std::fflush(stderr);
  std::_Exit(modtool::kExitFailure);
}

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    int status = modtool::RunCommand(arguments, std::cout, std::cerr);
    std::cout.flush();
    return status;
  } catch (const std::bad_alloc&) {
    FatalError("out of memory");
  }
}
