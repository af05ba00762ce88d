#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "state/work_files.h"

namespace fs = std::filesystem;

bool CopyWholeFile(const char* from, const char* to) {
  std::error_code error;
  MakeWritable(to);
  if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error) || error) return false;
  MakeWritable(to);
  return true;
}

bool FileExists(const char* name) {
  std::error_code error;
  return fs::exists(name, error);
}

bool FileSizeOf(const char* name, uint64_t* size) {
  std::error_code error;
  const uintmax_t bytes = fs::file_size(name, error);
  if (error) return false;
  *size = bytes;
  return true;
}

bool WriteWholeFile(const char* name, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(name, "wb");
  if (!file) return false;
  const bool whole = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && whole;
}

void RemoveFile(const char* name) { RemoveWorkFile(name); }

bool WriteNewFile(const char* name, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(name, "wbx");
  if (!file) return false;
  const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (whole && closed) return true;
  std::remove(name);
  return false;
}

bool AppendDurably(const char* name, const std::string& text) {
  const int file = open(name, O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (file < 0) return false;
  const bool whole = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(file) == 0;
  return close(file) == 0 && whole;
}

bool MakeFolder(const char* name) {
  std::error_code error;
  fs::create_directory(name, error);
  return fs::is_directory(name, error);
}

std::vector<std::string> ListFolderFiles(const char* folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
  return names;
}

std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}
