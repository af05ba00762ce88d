// Whole files in and out, with failures told as one line for the user.
#ifndef PICTURE_PICTURE_FILE_H
#define PICTURE_PICTURE_FILE_H

#include <cstdint>
#include <string>
#include <vector>

// "<path> <what>: <reason>. <what to do>", or without ": <reason>" when it is empty.
std::string PathError(const std::string& path, const char* what, const std::string& reason, const char* toDo);

// False with `error` from PathError when the file cannot be opened or read to its end, is a
// FIFO or device, or holds more than kMaxPictureFileSize bytes.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

// Writes the file anew; on failure removes what was written and sets `error`.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

#endif
