#include "lzh/file_access.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lzh {
namespace {

std::string TooLarge(uint64_t maxSize) {
  char text[48];
  std::snprintf(text, sizeof text, "larger than %llu bytes", static_cast<unsigned long long>(maxSize));
  return text;
}

constexpr char kNotARegularFile[] = "not a regular file (a folder, FIFO or device)";

}  // namespace

#ifdef _WIN32

bool CanReplaceAsFile(const std::string& path, std::string& error) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  error = "is a folder, not a regular file";
  return false;
}

std::string ReplacedPath(const std::string& path) { return path; }

FileIdentity IdentityOf(const std::string& path) {
  FileIdentity identity;
  // No access asked: only the file's facts are read, and a folder opens too.
  HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return identity;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(handle, &info)) {
    identity.exists = true;
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  }
  CloseHandle(handle);
  return identity;
}

std::FILE* OpenInputFile(const std::string& path, uint64_t maxSize, uint64_t* size, std::string& error,
                         InputFault* fault) {
  InputFault ignored;
  if (fault == nullptr) fault = &ignored;
  *fault = InputFault::kNone;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = kNotARegularFile;
    *fault = InputFault::kNotAFile;
    return nullptr;
  }
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    *fault = InputFault::kCannotOpen;
    error = std::string("cannot open: ") +
            (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND
                 ? "No such file or directory"
                 : "access denied or in use");
    return nullptr;
  }
  // A console, printer port or pipe would be read forever or not at all.
  DWORD high = 0;
  const DWORD low = GetFileType(handle) == FILE_TYPE_DISK ? GetFileSize(handle, &high) : INVALID_FILE_SIZE;
  if (GetFileType(handle) != FILE_TYPE_DISK || (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)) {
    CloseHandle(handle);
    error = kNotARegularFile;
    *fault = InputFault::kNotAFile;
    return nullptr;
  }
  const uint64_t length = (static_cast<uint64_t>(high) << 32) | low;
  if (length > maxSize) {
    CloseHandle(handle);
    error = TooLarge(maxSize);
    *fault = InputFault::kTooLarge;
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    *fault = InputFault::kCannotOpen;
    error = "cannot open: out of file handles";
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "rb");
  if (file == nullptr) {
    _close(fd);
    *fault = InputFault::kCannotOpen;
    error = "cannot open: out of memory";
    return nullptr;
  }
  if (size) *size = length;
  return file;
}

#else

bool CanReplaceAsFile(const std::string& path, std::string& error) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    error = std::string("cannot be looked at: ") + std::strerror(errno);
    return false;
  }
  if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0) {
    error = "is a symbolic link that leads to no file";
    return false;
  }
  if (S_ISREG(info.st_mode)) return true;
  error = S_ISDIR(info.st_mode)                            ? "is a folder, not a regular file"
          : S_ISFIFO(info.st_mode)                         ? "is a FIFO, not a regular file"
          : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "is a device, not a regular file"
                                                           : "is not a regular file";
  return false;
}

std::string ReplacedPath(const std::string& path) {
  struct stat info;
  char target[PATH_MAX];
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) || realpath(path.c_str(), target) == nullptr)
    return path;
  return target;
}

FileIdentity IdentityOf(const std::string& path) {
  FileIdentity identity;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return identity;
  identity.exists = true;
  identity.volume = static_cast<uint64_t>(info.st_dev);
  identity.index = static_cast<uint64_t>(info.st_ino);
  return identity;
}

std::FILE* OpenInputFile(const std::string& path, uint64_t maxSize, uint64_t* size, std::string& error,
                         InputFault* fault) {
  InputFault ignored;
  if (fault == nullptr) fault = &ignored;
  *fault = InputFault::kNone;
  // Without blocking, so that a FIFO with no writer cannot hold the open; it is then refused.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *fault = InputFault::kCannotOpen;
    error = std::string("cannot open: ") + std::strerror(errno);
    return nullptr;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    error = kNotARegularFile;
    *fault = InputFault::kNotAFile;
    return nullptr;
  }
  if (static_cast<uint64_t>(info.st_size) > maxSize) {
    close(fd);
    error = TooLarge(maxSize);
    *fault = InputFault::kTooLarge;
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    close(fd);
    *fault = InputFault::kCannotOpen;
    error = "cannot open: out of memory";
    return nullptr;
  }
  if (size) *size = static_cast<uint64_t>(info.st_size);
  return file;
}

#endif

bool SameFile(const std::string& first, const std::string& second) {
  const FileIdentity a = IdentityOf(first), b = IdentityOf(second);
  return a.exists && b.exists && a.volume == b.volume && a.index == b.index;
}

}  // namespace lzh
