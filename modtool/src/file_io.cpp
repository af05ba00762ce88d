#include "modtool/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "text_util.h"

namespace modtool {
namespace {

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

std::string DirectoryOf(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  if (cut == std::string::npos) return ".";
  if (path[cut] == ':') return path.substr(0, cut + 1);
  return cut == 0 ? path.substr(0, 1) : path.substr(0, cut);
}

// Makes an empty, uniquely named file in the image's folder.
bool MakeTemporaryFile(const std::string& path, std::string& temporary, std::string& error) {
  char name[MAX_PATH];
  if (GetTempFileNameA(DirectoryOf(path).c_str(), "mt", 0, name) == 0) {
    error = "cannot create a temporary file beside the image: " + WindowsReason(GetLastError());
    return false;
  }
  temporary = name;
  return true;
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
  std::string aside;
  if (!MakeTemporaryFile(to, aside, error)) return false;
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

void RemoveFile(const std::string& path) { DeleteFileA(path.c_str()); }

#else

bool MakeTemporaryFile(const std::string& path, std::string& temporary, std::string& error) {
  std::vector<char> name(path.begin(), path.end());
  const char suffix[] = ".tmp-XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  int fd = mkstemp(name.data());
  if (fd < 0) {
    error = "cannot create a temporary file beside the image: " + SystemReason();
    return false;
  }
  // The replacement keeps the image's permissions.
  struct stat info;
  if (stat(path.c_str(), &info) == 0) fchmod(fd, info.st_mode & 07777);
  close(fd);
  temporary = name.data();
  return true;
}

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

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

#endif

bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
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

}  // namespace

bool ReadWholeFile(const std::string& path, size_t maxSize, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open: " + SystemReason();
    return false;
  }
  uint8_t chunk[65536];
  bool ok = true;
  for (;;) {
    size_t got = std::fread(chunk, 1, sizeof chunk, file);
    if (got > maxSize - bytes.size()) {
      error = Format("larger than %lu bytes", static_cast<unsigned long>(maxSize));
      ok = false;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < sizeof chunk) {
      if (std::ferror(file)) {
        error = "cannot read: " + SystemReason();
        ok = false;
      }
      break;
    }
  }
  std::fclose(file);
  if (!ok) bytes.clear();
  return ok;
}

bool ReplaceWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  if (!IsWritable(path, error)) return false;
  std::string temporary;
  if (!MakeTemporaryFile(path, temporary, error)) return false;
  if (!WriteAll(temporary, bytes, error) || !RenameOver(temporary, path, error)) {
    RemoveFile(temporary);
    return false;
  }
  return true;
}

}  // namespace modtool
