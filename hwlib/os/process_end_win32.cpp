#include <windows.h>

#include "process_end.h"

namespace hwsim {

void EndProcessNow(int exitCode) {
  // ExitProcess would run the DLLs' detach code first; a power loss runs nothing.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
  for (;;) Sleep(INFINITE);
}

}  // namespace hwsim
