#include <cstdio>
#include <cstdlib>

#include "lzh/fatal_error.h"

// Ends at once without clean-up. A command line reports the failure with exit status 1;
// the windowed program has its own FatalError, which ends with 0 after its message box.
void lzh::FatalError(const char* message) {
  std::fprintf(stderr, "Error: %s\n", message);
  std::fflush(stderr);
  std::_Exit(1);
}
