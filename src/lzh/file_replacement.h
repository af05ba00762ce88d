// Writing a file in full beside its final name, so that a failure never leaves it half written.
#ifndef LZH_FILE_REPLACEMENT_H
#define LZH_FILE_REPLACEMENT_H

#include <cstdio>
#include <string>

namespace lzh {

// A new file beside `finalPath` (beside its target when it is a symbolic link), so that renaming
// it over that path stays on one volume. Created exclusively under a name nobody else holds,
// never an existing file reopened, as the umask asks; a file it replaces keeps its permissions.
class FileReplacement {
 public:
  explicit FileReplacement(const char* finalPath);
  ~FileReplacement();  // removes the new file unless Commit succeeded
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // nullptr when the new file could not be created.
  std::FILE* file() const { return file_; }

  enum class Outcome { kDone, kWriteFailed, kRenameFailed, kNotAFile };

  // Closes the new file and renames it over the final path, unless that is no regular file
  // (CanReplaceAsFile): kNotAFile. On failure the new file is removed and the final path is
  // as it was.
  Outcome Commit();

  // Closes and removes the new file.
  void Discard();

 private:
  std::string finalPath_;
  std::string temporaryPath_;
  std::FILE* file_ = nullptr;
};

}  // namespace lzh

#endif
