// Whole-file access to the work files, by name relative to the current directory. The Windows
// program uses the system's file calls; native builds (the command tests) use the C++ library.
#ifndef LUMORA_PLATFORM_FILES_H
#define LUMORA_PLATFORM_FILES_H

#include <cstdint>
#include <string>
#include <vector>

// Copies from over to (replacing it, also a read-only one); the copy is writable whatever the
// attributes of from. False when from cannot be read or to cannot be written.
bool CopyWholeFile(const char* from, const char* to);

bool FileExists(const char* name);

// The file's size in bytes; false when it cannot be opened.
bool FileSizeOf(const char* name, uint64_t* size);

// Reads the whole file into bytes, through the one reader (files/whole_file.h). False when it
// cannot be opened or read whole, is no regular file, or holds more than kMaxInputFileSize bytes.
bool ReadWholeFile(const char* name, std::vector<uint8_t>& bytes);

// Creates or replaces the file with bytes. False when it cannot be written whole.
bool WriteWholeFile(const char* name, const std::vector<uint8_t>& bytes);

// Creates the file with bytes only when no file of that name exists: a file once written this
// way is never replaced. False when the name is taken or the file cannot be written whole (a
// part written is then removed).
bool WriteNewFile(const char* name, const std::vector<uint8_t>& bytes);

// Appends text to the file (made when missing) and waits until the system has it on the disk,
// so that a power cut afterwards keeps it. False when it cannot be written whole or flushed.
bool AppendDurably(const char* name, const std::string& text);

// Makes the folder when it is not there. True when it exists afterwards.
bool MakeFolder(const char* name);

// The names (without the folder) of the plain files in folder; empty when it cannot be read.
std::vector<std::string> ListFolderFiles(const char* folder);

// The local date and time as "YYYYMMDD-HHMMSS".
std::string LocalTimeStamp();

// Deletes the file, also a read-only one; one that does not exist is no failure worth telling.
void RemoveFile(const char* name);

#endif
