#include "ui/explorer.h"

#include <windows.h>

#include <cstdio>

namespace {
constexpr char kExplorerCommand[] = "explorer ";
}  // namespace

bool StartExplorer(const char* argument) {
  char commandLine[MAX_PATH + 16];
  std::snprintf(commandLine, sizeof commandLine, "%s%s", kExplorerCommand, argument);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_RUNFULLSCREEN;
  startup.wShowWindow = SW_SHOWMAXIMIZED;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}
