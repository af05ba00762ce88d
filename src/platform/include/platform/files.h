// Whole-file access to the work files, by name relative to the current directory. The Windows
// program uses the system's file calls; native builds (the command tests) use the C++ library.
#ifndef LUMORA_PLATFORM_FILES_H
#define LUMORA_PLATFORM_FILES_H

#include <cstdint>
#include <vector>

// Copies from over to (replacing it, also a read-only one); the copy is writable whatever the
// attributes of from. False when from cannot be read or to cannot be written.
bool CopyWholeFile(const char* from, const char* to);

bool FileExists(const char* name);

// The file's size in bytes; false when it cannot be opened.
bool FileSizeOf(const char* name, uint64_t* size);

// Reads the whole file into bytes. False when it cannot be opened or read whole.
bool ReadWholeFile(const char* name, std::vector<uint8_t>& bytes);

// Creates or replaces the file with bytes. False when it cannot be written whole.
bool WriteWholeFile(const char* name, const std::vector<uint8_t>& bytes);

// Deletes the file, also a read-only one; one that does not exist is no failure worth telling.
void RemoveFile(const char* name);

#endif
