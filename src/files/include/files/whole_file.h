// The one reader of a whole file, for every input a program takes from a user or its folders.
#ifndef LUMORA_FILES_WHOLE_FILE_H
#define LUMORA_FILES_WHOLE_FILE_H

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_access.h"

namespace files {

// The most a program reads whole of a file it is given: far above any ROM image, picture or
// module it handles, far below what would fill memory.
constexpr uint64_t kMaxInputFileSize = 64u << 20;

// Reads the whole regular file at path, opened as OpenInputFile opens it (never waiting on a
// FIFO). False, bytes empty, with a one-line reason ("cannot open: ...", "not a regular file (a
// folder, FIFO or device)", "larger than N bytes", "cannot read: ...", "changed while it was
// read") when it cannot be read whole, is a FIFO or device, or holds more than maxSize bytes.
// `fault`, when given, tells which of OpenInputFile's refusals it was (kNone for a failed read).
bool ReadWholeFile(const std::string& path, uint64_t maxSize, std::vector<uint8_t>& bytes, std::string& error,
                   InputFault* fault = nullptr);

// Called with the path at the start of every ReadWholeFile once set (nullptr: none, as at the
// start), so that a test can count the reads of a course.
using WholeFileReadObserver = void (*)(const std::string& path);
void ObserveWholeFileReads(WholeFileReadObserver observer);

}  // namespace files

#endif
