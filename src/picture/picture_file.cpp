#include "picture_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/whole_file.h"
#include "picture/decode_picture.h"
#include "picture/picture_texts.h"

std::string PathError(const std::string& path, const char* what, const std::string& reason,
                      const char* toDo) {
  std::string line = path + " " + what;
  if (!reason.empty()) line += ": " + reason;
  return line + ". " + toDo;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  std::string reason;
  if (files::ReadWholeFile(path, kMaxPictureFileSize, *bytes, reason)) return true;
  // The system's reason alone: the line says itself that the file cannot be opened.
  for (const char* start : {files::kCannotOpenReason, files::kCannotReadReason})
    if (reason.rfind(start, 0) == 0) reason.erase(0, std::strlen(start));
  *error = PathError(path, picture_text::kCannotOpen, reason, picture_text::kChooseReadable);
  return false;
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
