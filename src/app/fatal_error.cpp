#include <windows.h>

#include "lzh/fatal_error.h"
#include "ui/message_box.h"

// The windowed program's end on an unrecoverable LH5 fault: a message without an owner, then
// the process ends at once with exit code 0, without any clean-up.
void lzh::FatalError(const char* message) {
  ShowError(nullptr, message);
  ExitProcess(0);
}
