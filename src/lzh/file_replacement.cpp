#include "file_replacement.h"

#include <cerrno>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "lzh/file_access.h"

#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace lzh {
namespace {

std::string DirectoryOf(const std::string& path) {
  size_t cut = path.find_last_of('/');
#ifdef _WIN32
  const size_t backslash = path.find_last_of("\\:");
  if (backslash != std::string::npos && (cut == std::string::npos || backslash > cut)) cut = backslash;
#endif
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

FileReplacement::FileReplacement(const char* finalPath) : finalPath_(ReplacedPath(finalPath)) {
  static unsigned sequence = 0;
  std::string ignored;
  if (!CanReplaceAsFile(finalPath_, ignored)) return;  // a device, FIFO or folder stays as it is
  const std::string directory = DirectoryOf(finalPath_);
  const unsigned long process = static_cast<unsigned long>(getpid());
  for (int attempt = 0; attempt < 1000; ++attempt) {
    char name[48];
    std::snprintf(name, sizeof(name), "~lh5%lx_%u.tmp", process & 0xFFFFFFul, sequence++);
    temporaryPath_ = directory + name;
    const int fd = open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, 0666);
    if (fd >= 0) {
      file_ = fdopen(fd, "wb");
      if (file_ == nullptr) {
        close(fd);
        std::remove(temporaryPath_.c_str());
      }
      return;
    }
    if (errno != EEXIST) return;
  }
}

FileReplacement::~FileReplacement() { Discard(); }

void FileReplacement::Discard() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  std::remove(temporaryPath_.c_str());
}

FileReplacement::Outcome FileReplacement::Commit() {
  if (file_ == nullptr) return Outcome::kWriteFailed;
  const bool writeError = std::ferror(file_) != 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (writeError || !closed) {
    std::remove(temporaryPath_.c_str());
    return Outcome::kWriteFailed;
  }
  std::string ignored;
  if (!CanReplaceAsFile(finalPath_, ignored)) {
    std::remove(temporaryPath_.c_str());
    return Outcome::kNotAFile;
  }
#ifdef _WIN32
  std::remove(finalPath_.c_str());  // rename does not replace here
#else
  struct stat replaced;
  if (stat(finalPath_.c_str(), &replaced) == 0) chmod(temporaryPath_.c_str(), replaced.st_mode & 07777);
#endif
  if (std::rename(temporaryPath_.c_str(), finalPath_.c_str()) == 0) return Outcome::kDone;
  std::remove(temporaryPath_.c_str());
  return Outcome::kRenameFailed;
}

}  // namespace lzh
