#include "board_files.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hwsim {
namespace {

class PosixMappedFile : public MappedFile {
 public:
  PosixMappedFile(uint8_t* data, uint32_t size, bool writable)
      : data_(data), size_(size), writable_(writable) {}
  ~PosixMappedFile() override { munmap(data_, size_); }
  uint8_t* Data() override { return data_; }
  uint32_t Size() const override { return size_; }
  bool Writable() const override { return writable_; }

 private:
  uint8_t* data_;
  uint32_t size_;
  bool writable_;
};

}  // namespace

std::unique_ptr<MappedFile> MapFile(const std::string& path, uint32_t maxSize) {
  bool writable = true;
  int fd = open(path.c_str(), O_RDWR);
  if (fd < 0) {
    writable = false;
    fd = open(path.c_str(), O_RDONLY);
  }
  if (fd < 0) return nullptr;
  struct stat st;
  void* data = MAP_FAILED;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<uint64_t>(st.st_size) <= maxSize) {
    data = mmap(nullptr, st.st_size, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);
  }
  close(fd);
  if (data == MAP_FAILED) return nullptr;
  return std::unique_ptr<MappedFile>(
      new PosixMappedFile(static_cast<uint8_t*>(data), static_cast<uint32_t>(st.st_size), writable));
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
