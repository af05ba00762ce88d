// All-or-nothing replacement of a file, and the lock that keeps two edits
// of one image apart.
#ifndef MODTOOL_FILE_IO_H
#define MODTOOL_FILE_IO_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/whole_file.h"

namespace modtool {

// Suffixes of the tool's own files beside an image (see file_io.cpp).
extern const char kLockSuffix[];
extern const char kNewSuffix[];

// Replaces the file at path by bytes: writes them to path + kNewSuffix and renames that over
// the old file, so that a failure at any point leaves the old file as it was. False with a
// reason; the new file is then gone. Call it only while holding the image's EditLock.
bool ReplaceWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// The file an edit of path must replace: the target of a symbolic link, else path itself.
std::string EditedPath(const std::string& path);

// Held while an image is read, edited and replaced. A lock left by a process that has ended is
// taken over. Acquiring it also clears what an edit that was ended part way left beside the
// image: leftovers go while the image is there; when the image is gone, the newest copy beside
// it that passes the check is put back as the image (recovered() then tells so), and no copy is
// deleted while none passes.
class EditLock {
 public:
  EditLock() = default;
  ~EditLock();
  EditLock(const EditLock&) = delete;
  EditLock& operator=(const EditLock&) = delete;

  // False with a reason when the lock cannot be made, or another run holds it and does not
  // let go within a few seconds (at once when wait is false).
  bool Acquire(const std::string& path, bool wait, std::string& error);

  // One line when acquiring put an image back or found it missing; else empty.
  const std::string& recovered() const { return recovered_; }

 private:
  std::string lockPath_;
  std::string recovered_;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// Clears what an edit of path that was ended part way left beside it (a stale lock too), as
// EditLock::Acquire does, unless an edit of path is running now. Answers what recovered() says.
std::string ClearEndedEdit(const std::string& path);

}  // namespace modtool

#endif
