#include "process_end.h"

#include <unistd.h>

namespace hwsim {

void EndProcessNow(int exitCode) { _exit(exitCode); }

}  // namespace hwsim
