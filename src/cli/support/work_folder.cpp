#include "cli/support/work_folder.h"

#include "cli/support/cli_paths.h"
#include "platform/files.h"
#include "state/program_directory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {
constexpr int kFolderAttempts = 100;

unsigned long ProcessId() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(getpid());
#endif
}

constexpr char kFolderPrefix[] = "lumora-rom-";

// Whether the process of that id still runs; a folder of one that may run is left alone.
bool ProcessRuns(unsigned long id) {
#ifdef _WIN32
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
#else
  return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
#endif
}

// The id in a work folder's name "lumora-rom-ID-N"; 0 when the name is not one.
unsigned long OwnerOf(const std::string& name) {
  if (name.compare(0, sizeof kFolderPrefix - 1, kFolderPrefix) != 0) return 0;
  const char* digits = name.c_str() + sizeof kFolderPrefix - 1;
  char* end = nullptr;
  const unsigned long id = std::strtoul(digits, &end, 10);
  if (end == digits || *end != '-' || end[1] == '\0' ||
      std::strspn(end + 1, "0123456789") != std::strlen(end + 1))
    return 0;
  return id;
}

// Work folders of runs that were ended (killed, or the machine stopped) before they removed their own.
void RemoveEndedRunsFolders(const std::string& temporary) {
#ifdef _WIN32
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((temporary + "\\" + kFolderPrefix + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const unsigned long id = OwnerOf(found.cFileName);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && id != 0 && !ProcessRuns(id))
      RemoveFlatFolder(temporary + "\\" + found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
#else
  DIR* folder = opendir(temporary.c_str());
  if (folder == nullptr) return;
  std::vector<std::string> ended;
  while (const dirent* entry = readdir(folder)) {
    const unsigned long id = OwnerOf(entry->d_name);
    struct stat info;
    const std::string path = temporary + "/" + entry->d_name;
    // Only folders of this user: another user's are not ours to judge.
    if (id != 0 && lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
        !ProcessRuns(id))
      ended.push_back(path);
  }
  closedir(folder);
  for (const std::string& path : ended) RemoveFlatFolder(path);
#endif
}

#ifdef _WIN32
// Ctrl+C, Ctrl+Break or the console closing: the work folder goes before the process ends.
std::string gOpenFolder;
BOOL WINAPI OnConsoleEnd(DWORD) {
  if (!gOpenFolder.empty()) {
    SetCurrentDirectoryA(FolderOfPath(gOpenFolder).c_str());
    RemoveFlatFolder(gOpenFolder);
  }
  return FALSE;  // the default handler then ends the process
}
#else
// Removed from a signal handler, so only with calls safe there: the folder is opened at once,
// its entries removed by name through that descriptor.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
int gOpenFolderFd = -1;
char gOpenFolderPath[4096];

void RemoveOpenFolderEntries() {
  lseek(gOpenFolderFd, 0, SEEK_SET);
  char entries[4096];
  for (long got; (got = syscall(SYS_getdents64, gOpenFolderFd, entries, sizeof entries)) > 0;) {
    for (long at = 0; at < got;) {
      // struct linux_dirent64: ino (8), off (8), reclen (2), type (1), name
      unsigned short length;
      std::memcpy(&length, entries + at + 16, sizeof length);
      const char* name = entries + at + 19;
      if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) unlinkat(gOpenFolderFd, name, 0);
      at += length;
    }
  }
}

// A module-tool run may still be making a file in the folder while it is emptied, so emptying
// is tried again until the folder itself can go.
constexpr int kRemovalRounds = 50;

void OnEndingSignal(int signal) {
  if (gOpenFolderFd >= 0) {
    for (int round = 0; round < kRemovalRounds; ++round) {
      RemoveOpenFolderEntries();
      if (rmdir(gOpenFolderPath) == 0 || errno != ENOTEMPTY) break;
    }
  }
  ::signal(signal, SIG_DFL);
  raise(signal);
}
#endif

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT back while it lives or until Release.
class EndingSignalsHeld {
 public:
#ifdef _WIN32
  void Release() {}
#else
  EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : kEndingSignals) sigaddset(&ending, signal);
    sigprocmask(SIG_BLOCK, &ending, &previous_);
  }
  ~EndingSignalsHeld() { Release(); }
  void Release() {
    if (held_) sigprocmask(SIG_SETMASK, &previous_, nullptr);
    held_ = false;
  }

 private:
  sigset_t previous_;
  bool held_ = true;
#endif
};

void CleanUpOnEnd(const std::string& folder) {
#ifdef _WIN32
  gOpenFolder = folder;
  SetConsoleCtrlHandler(OnConsoleEnd, TRUE);
#else
  if (folder.size() >= sizeof gOpenFolderPath) return;
  std::memcpy(gOpenFolderPath, folder.c_str(), folder.size() + 1);
  gOpenFolderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int ending : kEndingSignals) ::signal(ending, OnEndingSignal);
#endif
}

void StopCleanUpOnEnd() {
#ifdef _WIN32
  SetConsoleCtrlHandler(OnConsoleEnd, FALSE);
  gOpenFolder.clear();
#else
  for (int ending : kEndingSignals) ::signal(ending, SIG_DFL);
  if (gOpenFolderFd >= 0) close(gOpenFolderFd);
  gOpenFolderFd = -1;
#endif
}
}  // namespace

WorkFolder::~WorkFolder() {
  if (folder_.empty()) return;
  ChangeFolder(previous_);
  RemoveFlatFolder(folder_);
  StopCleanUpOnEnd();
}

bool WorkFolder::Open(std::string* error) {
  const std::string temporary = TemporaryFolder();
  RemoveEndedRunsFolders(temporary);
  // An ending signal between making the folder and setting up its removal would leave it behind.
  EndingSignalsHeld held;
  std::string folder;
  for (int attempt = 0; attempt < kFolderAttempts && folder.empty(); ++attempt) {
    const std::string candidate = temporary + kPathSeparator + kFolderPrefix + std::to_string(ProcessId()) +
                                  "-" + std::to_string(attempt);
    if (MakeNewFolder(candidate)) folder = candidate;
  }
  if (folder.empty()) {
    *error = "cannot make a work folder in " + temporary + "; check that it is writable";
    return false;
  }
  previous_ = CurrentFolder();
  folder_ = folder;
  CleanUpOnEnd(folder_);
  held.Release();
  PinProgramDirectory(folder_.c_str());  // the commands make the program directory current
  if (!ChangeFolder(folder_)) {
    *error = "cannot work in " + folder_;
    return false;
  }
  return true;
}

std::string WorkFolder::PathOf(const char* name) const { return folder_ + kPathSeparator + name; }
