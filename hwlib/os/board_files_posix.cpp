#include "board_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hwsim {
namespace {

class PosixMappedFile : public MappedFile {
 public:
  PosixMappedFile(int fd, uint8_t* data, uint32_t size, bool writable)
      : fd_(fd), data_(data), size_(size), writable_(writable) {}
  ~PosixMappedFile() override {
    munmap(data_, size_);
    close(fd_);
  }
  uint8_t* Data() override { return data_; }
  uint32_t Size() const override { return size_; }
  bool Writable() const override { return writable_; }
  bool SizeUnchanged() const override {
    struct stat st;
    return fstat(fd_, &st) == 0 && static_cast<uint64_t>(st.st_size) == size_;
  }
  bool ReadAt(uint32_t offset, uint8_t* buffer, uint32_t count) const override {
    while (count > 0) {
      ssize_t got = pread(fd_, buffer, count, offset);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      buffer += got;
      offset += static_cast<uint32_t>(got);
      count -= static_cast<uint32_t>(got);
    }
    return true;
  }

 private:
  int fd_;
  uint8_t* data_;
  uint32_t size_;
  bool writable_;
};

}  // namespace

std::unique_ptr<MappedFile> MapFile(const std::string& path, uint32_t maxSize) {
  bool writable = true;
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    writable = false;
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return nullptr;
  struct stat st;
  void* data = MAP_FAILED;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<uint64_t>(st.st_size) <= maxSize) {
    data = mmap(nullptr, st.st_size, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);
  }
  if (data == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<MappedFile>(
      new PosixMappedFile(fd, static_cast<uint8_t*>(data), static_cast<uint32_t>(st.st_size), writable));
}

bool ReplaceTextFile(const std::string& path, const std::string& text) {
  std::string temp = path + ".new";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = (std::fclose(f) == 0) && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace hwsim
