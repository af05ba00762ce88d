#include <windows.h>

#include <cstring>

#include "board_files.h"

namespace hwsim {
namespace {

class Win32MappedFile : public MappedFile {
 public:
  Win32MappedFile(HANDLE file, HANDLE mapping, uint8_t* data, uint32_t size, bool writable)
      : file_(file), mapping_(mapping), data_(data), size_(size), writable_(writable) {}
  ~Win32MappedFile() override {
    UnmapViewOfFile(data_);
    CloseHandle(mapping_);
    CloseHandle(file_);
  }
  uint8_t* Data() override { return data_; }
  uint32_t Size() const override { return size_; }
  bool Writable() const override { return writable_; }
  bool SizeUnchanged() const override {
    DWORD high = 0;
    return GetFileSize(file_, &high) == size_ && high == 0;
  }
  // Windows refuses to shorten a mapped file, so the view stays valid; the board has checked
  // the size for this access already.
  bool ReadAt(uint32_t offset, uint8_t* buffer, uint32_t count) const override {
    if (offset > size_ || count > size_ - offset) return false;
    std::memcpy(buffer, data_ + offset, count);
    return true;
  }

 private:
  HANDLE file_, mapping_;
  uint8_t* data_;
  uint32_t size_;
  bool writable_;
};

}  // namespace

std::unique_ptr<MappedFile> MapFile(const std::string& path, uint32_t maxSize) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  bool writable = true;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    writable = false;
    file = CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  }
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  if (size == INVALID_FILE_SIZE || high != 0 || size == 0 || size > maxSize) {
    CloseHandle(file);
    return nullptr;
  }
  HANDLE mapping =
      CreateFileMappingA(file, nullptr, writable ? PAGE_READWRITE : PAGE_READONLY, 0, 0, nullptr);
  void* data = mapping ? MapViewOfFile(mapping, writable ? FILE_MAP_WRITE : FILE_MAP_READ, 0, 0, 0) : nullptr;
  if (!data) {
    if (mapping) CloseHandle(mapping);
    CloseHandle(file);
    return nullptr;
  }
  return std::unique_ptr<MappedFile>(
      new Win32MappedFile(file, mapping, static_cast<uint8_t*>(data), size, writable));
}

bool ReplaceTextFile(const std::string& path, const std::string& text) {
  std::string temp = path + ".new";
  HANDLE file =
      CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size();
  ok = CloseHandle(file) && ok;
  // Windows 9x has no MoveFileEx: there the old file goes first.
  if (ok && !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(path.c_str());
    ok = MoveFileA(temp.c_str(), path.c_str());
  }
  if (!ok) DeleteFileA(temp.c_str());
  return ok != FALSE;
}

}  // namespace hwsim
