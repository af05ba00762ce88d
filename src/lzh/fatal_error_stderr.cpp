#include <cstdio>
#include <cstdlib>

#include "lzh/fatal_error.h"

// Ends at once with exit code 0 and no clean-up, as the windowed program does.
void FatalError(const char* message) {
  std::fprintf(stderr, "Error: %s\n", message);
  std::fflush(stderr);
  std::_Exit(0);
}
