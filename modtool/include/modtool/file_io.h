// Whole-file reads and all-or-nothing replacement of a file.
#ifndef MODTOOL_FILE_IO_H
#define MODTOOL_FILE_IO_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace modtool {

// Reads the whole file at path. False with a reason ("cannot open: ...", "larger than ...")
// when it cannot be read or holds more than maxSize bytes.
bool ReadWholeFile(const std::string& path, size_t maxSize, std::vector<uint8_t>& bytes, std::string& error);

// Replaces the file at path by bytes: writes a temporary file beside it and renames it over
// the old one, so that a failure at any point leaves the old file as it was. False with a
// reason; the temporary file is then gone.
bool ReplaceWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace modtool

#endif
