#include "ui/explorer.h"

#include <windows.h>

namespace {
constexpr char kExplorerCommand[] = "explorer ";
}  // namespace

bool StartMaximized(std::string commandLine) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_RUNFULLSCREEN;
  startup.wShowWindow = SW_SHOWMAXIMIZED;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

bool StartExplorer(const char* argument) { return StartMaximized(std::string(kExplorerCommand) + argument); }
