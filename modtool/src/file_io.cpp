#include "modtool/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

#include "files/file_access.h"
#include "modtool/award_rom.h"
#include "text_util.h"

namespace modtool {

// The tool's own files beside an image: the edit lock, the new image before it takes the
// image's name, and (Windows 9x only) the old image moved aside meanwhile.
const char kLockSuffix[] = ".mt-lock";
const char kNewSuffix[] = ".mt-new";
const char kAsideSuffix[] = ".mt-old";

namespace {

// How long a second edit of one image waits for the first before it is refused.
constexpr unsigned kLockWaitMs = 3000;
constexpr unsigned kLockPollMs = 50;

std::string SystemReason() { return std::strerror(errno); }

#ifdef _WIN32

std::string WindowsReason(DWORD code) {
  char text[256] = "";
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == '.'))
    text[--length] = '\0';
  return length > 0 ? std::string(text) : Format("system error %lu", static_cast<unsigned long>(code));
}

// Windows 9x has no MoveFileEx: the old file is moved aside first and put back if the new
// one cannot take its name.
bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  DWORD code = GetLastError();
  if (code != ERROR_CALL_NOT_IMPLEMENTED) {
    error = "cannot replace the image: " + WindowsReason(code);
    return false;
  }
  const std::string aside = to + kAsideSuffix;
  DeleteFileA(aside.c_str());
  if (!MoveFileA(to.c_str(), aside.c_str())) {
    error = "cannot replace the image: " + WindowsReason(GetLastError());
    return false;
  }
  if (!MoveFileA(from.c_str(), to.c_str())) {
    code = GetLastError();
    MoveFileA(aside.c_str(), to.c_str());
    error = "cannot replace the image: " + WindowsReason(code);
    return false;
  }
  DeleteFileA(aside.c_str());
  return true;
}

bool IsWritable(const std::string& path, std::string& error) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    error = "the image is read-only";
    return false;
  }
  return true;
}

void CopyPermissions(const std::string&, const std::string&) {}

void RemoveFile(const std::string& path) { DeleteFileA(path.c_str()); }

void Pause(unsigned ms) { Sleep(ms); }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

uint64_t ModifiedTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
         data.ftLastWriteTime.dwLowDateTime;
}

bool MoveInto(const std::string& from, const std::string& to) {
  return MoveFileA(from.c_str(), to.c_str()) != 0;
}

// Made new, never an existing file or what a link points to.
std::FILE* CreateExclusively(const std::string& path, bool) {
  HANDLE handle =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) _close(fd);
  return file;
}

#else

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  error = "cannot replace the image: " + SystemReason();
  return false;
}

// A rename would replace a read-only image as easily as any other.
bool IsWritable(const std::string& path, std::string& error) {
  if (access(path.c_str(), W_OK) != 0 && errno != ENOENT) {
    error = "the image is not writable: " + SystemReason();
    return false;
  }
  return true;
}

// The replacement keeps the image's permissions.
void CopyPermissions(const std::string& from, const std::string& to) {
  struct stat info;
  if (stat(from.c_str(), &info) == 0) chmod(to.c_str(), info.st_mode & 07777);
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

void Pause(unsigned ms) {
  struct timespec wait = {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  nanosleep(&wait, nullptr);
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

uint64_t ModifiedTime(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return 0;
  return static_cast<uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
         static_cast<uint64_t>(info.st_mtim.tv_nsec);
}

bool MoveInto(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Made new, never an existing file or what a link points to. A replacement stays private until
// it takes the permissions of the file it replaces; a new file is made as the umask asks.
std::FILE* CreateExclusively(const std::string& path, bool replacing) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replacing ? 0600 : 0666);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) close(fd);
  return file;
}

#endif

bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes, bool replacing, std::string& error) {
  std::FILE* file = CreateExclusively(path, replacing);
  if (file == nullptr) {
    error = "cannot write a temporary file beside the image: " + SystemReason();
    return false;
  }
  bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fflush(file) == 0 && written;
  if (std::fclose(file) != 0) written = false;
  if (!written) error = "cannot write a temporary file beside the image: " + SystemReason();
  return written;
}

// Whether the copy at path is one the tool would take as the image.
bool IsSoundCopy(const std::string& path) {
  std::vector<uint8_t> image;
  std::string problem;
  return files::ReadWholeFile(path, kMaxRomSize, image, problem) && CheckRom(image, problem);
}

// What an edit ended part way left beside the image. While the image is there it is the current
// one, and the leftovers go. When it is gone (a replacement on Windows 9x ended between its two
// renames), the newest copy that passes the check takes its name and the other goes; when no
// copy passes, every one stays: none is deleted that may be the only one left.
std::string RecoverEndedEdit(const std::string& path) {
  const std::string fresh = path + kNewSuffix, aside = path + kAsideSuffix;
  if (Exists(path)) {
    RemoveFile(fresh);
    RemoveFile(aside);
    return std::string();
  }
  const bool freshSound = IsSoundCopy(fresh), asideSound = IsSoundCopy(aside);
  if (!freshSound && !asideSound) {
    if (!Exists(fresh) && !Exists(aside)) return std::string();
    return path + " is missing, and no copy beside it passes the check; they are kept as they are";
  }
  const bool takeFresh = freshSound && (!asideSound || ModifiedTime(fresh) >= ModifiedTime(aside));
  const std::string& taken = takeFresh ? fresh : aside;
  if (!MoveInto(taken, path)) return path + " is missing; its copy " + taken + " could not take its name";
  RemoveFile(takeFresh ? aside : fresh);
  return path + " was missing: put back " + taken + ", the newest copy that passes the check";
}

}  // namespace

std::string EditedPath(const std::string& path) {
#ifdef _WIN32
  return path;
#else
  char target[PATH_MAX];
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) || realpath(path.c_str(), target) == nullptr)
    return path;
  return target;
#endif
}

bool EditLock::Acquire(const std::string& path, bool wait, std::string& error) {
  lockPath_ = path + kLockSuffix;
  for (unsigned waited = 0;; waited += kLockPollMs) {
#ifdef _WIN32
    // Not shared: a second opener is refused until the first closes it, or its process ends.
    HANDLE handle = CreateFileA(lockPath_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      handle_ = handle;
      break;
    }
    const DWORD code = GetLastError();
    if (code != ERROR_SHARING_VIOLATION && code != ERROR_ACCESS_DENIED) {
      error = "cannot make the edit lock beside the image: " + WindowsReason(code);
      return false;
    }
#else
    int fd = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      error = "cannot make the edit lock beside the image: " + SystemReason();
      return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The holder before us may have removed the file we locked; only the one at the name counts.
      struct stat locked, named;
      if (fstat(fd, &locked) == 0 && stat(lockPath_.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
          locked.st_ino == named.st_ino) {
        fd_ = fd;
        break;
      }
      close(fd);
      continue;
    }
    close(fd);
#endif
    if (!wait || waited >= kLockWaitMs) {
      error = "another edit of this image is running; try again when it has ended";
      return false;
    }
    Pause(kLockPollMs);
  }
  recovered_ = RecoverEndedEdit(path);
  return true;
}

EditLock::~EditLock() {
#ifdef _WIN32
  if (handle_ == nullptr) return;
  CloseHandle(static_cast<HANDLE>(handle_));
  DeleteFileA(lockPath_.c_str());  // fails harmlessly while the next edit holds it
#else
  if (fd_ < 0) return;
  unlink(lockPath_.c_str());
  close(fd_);
#endif
}

std::string ClearEndedEdit(const std::string& path) {
  for (const char* suffix : {kNewSuffix, kAsideSuffix, kLockSuffix}) {
    if (!Exists(path + suffix)) continue;
    // A lock whose process ended is free: taking it and letting go removes it.
    EditLock lock;
    std::string busy;
    lock.Acquire(path, false, busy);
    return lock.recovered();
  }
  return std::string();
}

bool ReplaceWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  if (!IsWritable(path, error)) return false;
  const std::string temporary = path + kNewSuffix;
  const bool replacing = Exists(path);
  if (!WriteAll(temporary, bytes, replacing, error)) {
    RemoveFile(temporary);
    return false;
  }
  if (replacing) CopyPermissions(path, temporary);
  if (!RenameOver(temporary, path, error)) {
    RemoveFile(temporary);
    return false;
  }
  return true;
}

}  // namespace modtool
