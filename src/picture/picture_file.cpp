#include "picture_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "picture/picture_texts.h"

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PathError(const std::string& path, const char* what, const std::string& reason,
                      const char* toDo) {
  std::string line = path + " " + what;
  if (!reason.empty()) line += ": " + reason;
  return line + ". " + toDo;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    *error = PathError(path, picture_text::kCannotOpen, std::strerror(errno), picture_text::kChooseReadable);
    return false;
  }
  bytes->clear();
  uint8_t buffer[1 << 16];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes->insert(bytes->end(), buffer, buffer + got);
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) {
    *error =
        PathError(path, picture_text::kCannotOpen, std::strerror(readError), picture_text::kChooseReadable);
    return false;
  }
  return true;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *error = PathError(path, picture_text::kCannotWrite, std::strerror(errno), picture_text::kChooseWritable);
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int writeError = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    writeError = errno;
  }
  if (!written) {
    std::remove(path.c_str());
    *error =
        PathError(path, picture_text::kCannotWrite, std::strerror(writeError), picture_text::kChooseWritable);
  }
  return written;
}
