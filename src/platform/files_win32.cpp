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

namespace {
// Writes bytes into a file just made with disposition; true when all of them reached it.
bool WriteMadeFile(const char* name, DWORD disposition, const std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole =
      bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size());
  return CloseHandle(file) != 0 && whole;
}
}  // namespace

bool WriteWholeFile(const char* name, const std::vector<uint8_t>& bytes) {
  return WriteMadeFile(name, CREATE_ALWAYS, bytes);
}

void RemoveFile(const char* name) { RemoveWorkFile(name); }

bool WriteNewFile(const char* name, const std::vector<uint8_t>& bytes) {
  if (WriteMadeFile(name, CREATE_NEW, bytes)) return true;
  if (GetLastError() != ERROR_FILE_EXISTS) DeleteFileA(name);  // never the file that was there
  return false;
}

bool AppendDurably(const char* name, const std::string& text) {
  HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole = SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
                     WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                     written == text.size() && FlushFileBuffers(file);
  return CloseHandle(file) != 0 && whole;
}

bool MakeFolder(const char* name) {
  CreateDirectoryA(name, nullptr);
  const DWORD attributes = GetFileAttributesA(name);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> ListFolderFiles(const char* folder) {
  std::vector<std::string> names;
  const std::string pattern = std::string(folder) + "\\*";
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

std::string LocalTimeStamp() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char text[32];
  wsprintfA(text, "%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
            now.wSecond);
  return text;
}
