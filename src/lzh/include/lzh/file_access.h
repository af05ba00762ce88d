// The file checks every command line makes before it reads or writes anything: an input is
// a regular file of a size that fits its kind, opened without waiting for a writer, and an
// output is never the same file as an input, whatever names the two are given by.
#ifndef LZH_FILE_ACCESS_H
#define LZH_FILE_ACCESS_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace lzh {

// Which file a path names, links resolved: device and inode, or on Windows the volume serial
// number and the file index. `exists` is false when the path names no file.
struct FileIdentity {
  bool exists = false;
  uint64_t volume = 0;
  uint64_t index = 0;
};

FileIdentity IdentityOf(const std::string& path);

// Whether both paths name one existing file.
bool SameFile(const std::string& first, const std::string& second);

enum class InputFault { kNone, kCannotOpen, kNotAFile, kTooLarge };

// Opens a regular file for binary reading, never waiting on a FIFO, and only when it holds at
// most maxSize bytes; its size goes to *size. nullptr with a one-line reason otherwise:
// "cannot open: ...", "not a regular file (a folder, FIFO or device)", "larger than N bytes".
// `fault`, when given, tells which.
std::FILE* OpenInputFile(const std::string& path, uint64_t maxSize, uint64_t* size, std::string& error,
                         InputFault* fault = nullptr);

// Whether a file may be written at path by writing a new file beside it and renaming that over
// it: path names nothing yet, a regular file, or a symbolic link to one (the link's target is
// then what is replaced). False with a one-line reason for a folder, FIFO, device or a link to
// one, or a link that leads nowhere: those are never replaced by a regular file.
bool CanReplaceAsFile(const std::string& path, std::string& error);

// The path a replacement of path writes: the target of a symbolic link, else path itself.
std::string ReplacedPath(const std::string& path);

}  // namespace lzh

#endif
