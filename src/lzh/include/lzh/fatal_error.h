// The exported Expand ends the process through this on a corrupt member or a failed write, as
// its callers expect; the rest of the LH5 code reports its faults to its caller instead.
// Each program links exactly one definition: the windowed program shows a message
// box and ends with exit code 0; the lzh_fatal_stderr library writes to standard error and
// ends with exit status 1, so that command lines report the failure.
#ifndef LZH_FATAL_ERROR_H
#define LZH_FATAL_ERROR_H

namespace lzh {

[[noreturn]] void FatalError(const char* message);

}  // namespace lzh

#endif
