#include "files/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace files {
namespace {
WholeFileReadObserver readObserver = nullptr;
}  // namespace

bool ReadWholeFile(const std::string& path, uint64_t maxSize, std::vector<uint8_t>& bytes, std::string& error,
                   InputFault* fault) {
  if (readObserver != nullptr) readObserver(path);
  bytes.clear();
  InputFault ignored;
  if (fault == nullptr) fault = &ignored;
  uint64_t size = 0;
  std::FILE* file = OpenInputFile(path, maxSize, &size, error, fault);
  if (file == nullptr) return false;
  bytes.resize(static_cast<size_t>(size));
  // The file may have grown since it was measured: one byte more than the bound tells.
  uint8_t extra;
  const bool whole = (size == 0 || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size()) &&
                     std::fread(&extra, 1, 1, file) == 0 && !std::ferror(file);
  if (!whole)
    error = std::ferror(file) ? std::string(kCannotReadReason) + std::strerror(errno)
                              : "changed while it was read";
  std::fclose(file);
  if (!whole) bytes.clear();
  return whole;
}

void ObserveWholeFileReads(WholeFileReadObserver observer) { readObserver = observer; }

}  // namespace files
