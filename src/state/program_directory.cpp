#include "state/program_directory.h"

#include <cstring>

size_t DirectoryPartLength(const char* path) {
  const char* last = std::strrchr(path, '\\');
  return last ? static_cast<size_t>(last - path) + 1 : 0;
}

#ifdef _WIN32
#include <windows.h>

#include "state/process.h"

void SetProgramDirectory() {
  char path[MAX_PATH + 1] = {};
  DWORD length = GetModuleFileNameA(gInstance, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  size_t directory = DirectoryPartLength(path);
  if (directory == 0) return;
  path[directory] = '\0';
  SetCurrentDirectoryA(path);
}
#else
#include <unistd.h>

#include <string>

namespace {
std::string& PinnedDirectory() {
  static std::string directory;
  return directory;
}
}  // namespace

void PinProgramDirectory(const char* path) { PinnedDirectory() = path; }

void SetProgramDirectory() {
  // Failures are ignored, as on Windows.
  if (!PinnedDirectory().empty()) (void)chdir(PinnedDirectory().c_str());
}
#endif
