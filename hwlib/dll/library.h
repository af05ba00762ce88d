// What the library's classes share: the board directory, the driver sessions, reporting.
#ifndef KORVOCLIBA_LIBRARY_H
#define KORVOCLIBA_LIBRARY_H

#include <windows.h>

#include <string>

#include "board.h"

namespace korvo {

// The board directory: the environment variable LUMORA_BOARD, else board\ beside the DLL.
std::string BoardDirectory();

// Writes a problem to the debugger output, once per process for each distinct text.
void Report(const std::string& text);

// A driver session: the board a CMemoryIo handle stands for.
HANDLE OpenSession();
void CloseSession(HANDLE handle);
// The board behind a live handle; nullptr for an unknown or closed handle or an unusable board.
hwsim::Board* BoardFor(HANDLE handle);

}  // namespace korvo

#endif
