// The texts of paths and names that every program compares or shows: the one place for the
// file-name part of a path and for ASCII case folding (file names and the tool's switches are
// ASCII, and folding must not change with the locale).
#ifndef LUMORA_FILES_PATH_TEXT_H
#define LUMORA_FILES_PATH_TEXT_H

#include <cstddef>
#include <string>

namespace files {

// The file-name part of path: what follows its last slash or backslash (either separates on
// Windows), the whole path when it has neither.
std::string PathTail(const std::string& path);
const char* PathTail(const char* path);  // into path itself, for fixed buffers

// The length of what precedes the tail, its last separator included: 0 when there is none.
size_t PathFolderLength(const char* path);

char AsciiLower(char c);
char AsciiUpper(char c);
std::string AsciiUpper(std::string text);

// Whether the count bytes at a and b are the same letters, whatever their case.
bool SameIgnoringAsciiCase(const char* a, const char* b, size_t count);

}  // namespace files

#endif
