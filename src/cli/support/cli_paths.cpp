/*
 * Answers path and folder questions with ANSI Win32 calls on Windows and POSIX calls elsewhere,
 * behind the same functions. A failed query gives a fallback: the path as given, an empty string
 * or a default folder. The current folder belongs to the whole process, so a relative path must
 * pass through FullPath before ChangeFolder is called.
 */
#include "cli/support/cli_paths.h"

#include <cstdlib>

#include "platform/files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Keeps at least one character: "/tmp//" becomes "/tmp", while "/" stays.
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  return path;
}
}  // namespace

std::string FolderOfPath(const std::string& path) {
  const size_t last = path.find_last_of("/\\");
  // The root keeps its separator: "/a" gives "/", "/a/b" gives "/a", and a bare name gives ".".
  return last == std::string::npos ? std::string(".") : path.substr(0, last == 0 ? 1 : last);
}

#ifdef _WIN32
std::string FullPath(const std::string& path) {
  char full[MAX_PATH + 1] = {};
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  // For a buffer that is too small the call returns the size it needs, so a length not below the
  // buffer's size means full holds no result.
  return length == 0 || length >= sizeof full ? path : std::string(full, length);
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ProgramFilePath() {
  char path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A path cut to fit returns the size passed in, so MAX_PATH counts as unknown rather than as a
  // shortened path.
  return length == 0 || length >= MAX_PATH ? std::string() : std::string(path, length);
}

std::string TemporaryFolder() {
  char path[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(sizeof path, path);
  return length == 0 || length >= sizeof path ? std::string(".") : WithoutTrailingSeparator(path);
}

std::string CurrentFolder() {
  char path[MAX_PATH + 1] = {};
  const DWORD length = GetCurrentDirectoryA(sizeof path, path);
  return length == 0 || length >= sizeof path ? std::string() : std::string(path, length);
}

bool ChangeFolder(const std::string& folder) { return SetCurrentDirectoryA(folder.c_str()) != 0; }

bool MakeNewFolder(const std::string& folder) { return CreateDirectoryA(folder.c_str(), nullptr) != 0; }

void RemoveFlatFolder(const std::string& folder) {
  // The folder must be empty before RemoveDirectoryA can take it; if anything is left in it, it
  // stays, and the caller is not told.
  for (const std::string& name : ListFolderFiles(folder.c_str())) RemoveFile((folder + '\\' + name).c_str());
  RemoveDirectoryA(folder.c_str());
}
#else
std::string FullPath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  const std::string current = CurrentFolder();
  // This only joins: "." and ".." stay in the path, where GetFullPathNameA resolves them. A
  // current folder of "/" gets no second separator.
  return current.empty() ? path : current + (current == "/" ? "" : "/") + path;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  // stat follows links, so a link to a folder counts as a folder.
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ProgramFilePath() {
  char path[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink writes no terminating null, so the string is bounded by the length returned.
  return length <= 0 ? std::string() : std::string(path, static_cast<size_t>(length));
}

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return folder && *folder ? WithoutTrailingSeparator(folder) : std::string("/tmp");
}

std::string CurrentFolder() {
  char path[PATH_MAX] = {};
  return getcwd(path, sizeof path) ? std::string(path) : std::string();
}

bool ChangeFolder(const std::string& folder) { return chdir(folder.c_str()) == 0; }

// Mode 0700 keeps the folder to its owner. mkdir fails on a name already there, so true means this
// call made it.
bool MakeNewFolder(const std::string& folder) { return mkdir(folder.c_str(), 0700) == 0; }

void RemoveFlatFolder(const std::string& folder) {
  for (const std::string& name : ListFolderFiles(folder.c_str())) RemoveFile((folder + '/' + name).c_str());
  // rmdir takes only an empty folder, so the files go first.
  rmdir(folder.c_str());
}
#endif
