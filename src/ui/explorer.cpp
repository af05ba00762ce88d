#include "ui/explorer.h"

#include <windows.h>

namespace {
constexpr char kExplorerCommand[] = "explorer ";
}  // namespace

bool StartMaximized(std::string commandLine, unsigned long failureWaitMs) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_RUNFULLSCREEN;
  startup.wShowWindow = SW_SHOWMAXIMIZED;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return false;
  DWORD exitCode = 0;
  const bool failed = failureWaitMs > 0 &&
                      WaitForSingleObject(process.hProcess, failureWaitMs) == WAIT_OBJECT_0 &&
                      GetExitCodeProcess(process.hProcess, &exitCode) && exitCode != 0;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return !failed;
}

bool StartExplorer(const char* argument) { return StartMaximized(std::string(kExplorerCommand) + argument); }
