#include <windows.h>

#include <tlhelp32.h>

#include <cstdlib>

#include "KorvoCLibA.h"
#include "platform/module_tool.h"
#include "platform/tool_command.h"

namespace {
constexpr DWORD kNtRunWaitMs = 5000;
constexpr DWORD kNtRunGraceMs = 100;
constexpr DWORD kDosRunSettleMs = 400;
constexpr DWORD kDosSweepGapMs = 100;
// The exit status a swept tool ends with: a run that was cut short must never read as a sound
// edit or a passed check, which status 0 would.
constexpr UINT kSweptExitStatus = 1;

// Ends leftover processes: Windows 9x hosts of DOS programs and copies of the tool itself.
void EndStrayProcesses() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  const DWORD self = GetCurrentProcessId();
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (entry.th32ProcessID == self || !IsStrayProcessName(entry.szExeFile)) continue;
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
    if (process) {
      TerminateProcess(process, kSweptExitStatus);
      CloseHandle(process);
    }
  }
  CloseHandle(snapshot);
}

// Windows 9x: system() runs the command interpreter and waits for it; -1 means nothing ran.
int RunThroughSystem(const char* commandLine, unsigned long* exitStatus) {
  int result = std::system(commandLine);
  if (result == -1) return 0;
  if (exitStatus) *exitStatus = static_cast<unsigned long>(result);
  Sleep(kDosRunSettleMs);
  EndStrayProcesses();
  Sleep(kDosSweepGapMs);
  EndStrayProcesses();
  return 1;
}

// NT family: the interpreter in a hidden new console, waited for at most 5.1 s, then ended.
int RunInHiddenConsole(char* commandLine, const char* directory, unsigned long* exitStatus) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, directory,
                      &startup, &process))
    return 0;
  DWORD waited = WaitForSingleObject(process.hProcess, kNtRunWaitMs);
  DWORD code = 0;
  if (waited == WAIT_OBJECT_0 && exitStatus && GetExitCodeProcess(process.hProcess, &code))
    *exitStatus = code;
  Sleep(kNtRunGraceMs);
  // Ends the interpreter only; a tool it left running is caught by the sweep below.
  TerminateProcess(process.hProcess, 0);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EndStrayProcesses();
  return 1;
}
}  // namespace

int RunModuleTool(const char* toolName, const char* arguments, const char* reportFile,
                  unsigned long* exitStatus) {
  if (exitStatus) *exitStatus = kToolStatusUnknown;
  char directory[MAX_PATH + 1] = {};
  GetCurrentDirectoryA(MAX_PATH, directory);
  const bool ntFamily = COSInformation::IsNT() != 0;
  char commandLine[kToolCommandSize];
  if (!BuildToolCommandLine(ntFamily, toolName, arguments, reportFile, commandLine, sizeof commandLine))
    return 0;
  if (!ntFamily) return RunThroughSystem(commandLine, exitStatus);
  return RunInHiddenConsole(commandLine, directory, exitStatus);
}
