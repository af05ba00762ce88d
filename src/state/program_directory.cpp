#include "state/program_directory.h"

#include <cstring>

size_t DirectoryPartLength(const char* path) {
  const char* last = std::strrchr(path, '\\');
  return last ? static_cast<size_t>(last - path) + 1 : 0;
}

namespace {
std::string& PinnedDirectory() {
  static std::string directory;
  return directory;
}
}  // namespace

void PinProgramDirectory(const char* path) { PinnedDirectory() = path; }

#ifdef _WIN32
#include <windows.h>

#include "state/process.h"

std::string ProgramDirectoryPath() {
  const std::string& pinned = PinnedDirectory();
  if (!pinned.empty()) return pinned.back() == '\\' || pinned.back() == '/' ? pinned : pinned + '\\';
  char path[MAX_PATH + 1] = {};
  DWORD length = GetModuleFileNameA(gInstance, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::string();
  return std::string(path, DirectoryPartLength(path));
}

void SetProgramDirectory() {
  const std::string directory = ProgramDirectoryPath();  // pinned, or the program file's
  if (!directory.empty()) SetCurrentDirectoryA(directory.c_str());
}
#else
#include <unistd.h>

std::string ProgramDirectoryPath() {
  const std::string& directory = PinnedDirectory();
  if (directory.empty() || directory.back() == '/') return directory;
  return directory + '/';
}

void SetProgramDirectory() {
  // Failures are ignored, as on Windows.
  if (!PinnedDirectory().empty()) (void)chdir(PinnedDirectory().c_str());
}
#endif
