// The LH5 code ends the process through this on fatal input or output faults.
// Each program links exactly one definition: the windowed program shows a message
// box; the lzh_fatal_stderr library writes to standard error. Both end with exit code 0.
#ifndef LZH_FATAL_ERROR_H
#define LZH_FATAL_ERROR_H

[[noreturn]] void FatalError(const char* message);

#endif
