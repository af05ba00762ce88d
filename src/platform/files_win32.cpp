#include <windows.h>

#include "platform/files.h"
#include "state/work_files.h"

bool CopyWholeFile(const char* from, const char* to) {
  MakeWritable(to);
  if (!CopyFileA(from, to, FALSE)) return false;
  MakeWritable(to);
  return true;
}

bool FileExists(const char* name) { return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES; }

bool FileSizeOf(const char* name, uint64_t* size) {
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  const bool known = !(low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR);
  CloseHandle(file);
  if (known) *size = (static_cast<uint64_t>(high) << 32) | low;
  return known;
}

bool ReadWholeFile(const char* name, std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(file, nullptr);
  DWORD read = 0;
  bool whole = size != INVALID_FILE_SIZE;
  if (whole) {
    bytes.resize(size);
    whole = size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size);
  }
  CloseHandle(file);
  return whole;
}

bool WriteWholeFile(const char* name, const std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole =
      bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size());
  CloseHandle(file);
  return whole;
}

void RemoveFile(const char* name) { RemoveWorkFile(name); }
