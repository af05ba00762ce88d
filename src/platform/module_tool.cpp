#include "platform/module_tool.h"

#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "state/program_state.h"
#include "state/work_files.h"
#include "platform/hardware.h"
#include "platform/tool_command.h"
#include "platform/tool_switches.h"

namespace {
constexpr DWORD kNtRunWaitMs = 5000;
constexpr DWORD kNtRunGraceMs = 100;
constexpr DWORD kDosRunSettleMs = 400;
constexpr DWORD kDosSweepGapMs = 100;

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

int RunToolOnImage(const char* imageFile, const char* switchText, const char* pictureFile,
                   unsigned long* exitStatus) {
  char arguments[kToolCommandSize];
  int length = std::snprintf(arguments, sizeof arguments, "%s%s%s", imageFile, switchText,
                             pictureFile ? pictureFile : "");
  if (length < 0 || static_cast<size_t>(length) >= sizeof arguments) {
    if (exitStatus) *exitStatus = kToolStatusUnknown;
    return 0;
  }
  return RunModuleTool(gToolFileName, arguments, nullptr, exitStatus);
}

int EndStrayProcesses() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 1;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  const DWORD self = GetCurrentProcessId();
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (entry.th32ProcessID == self || !IsStrayProcessName(entry.szExeFile)) continue;
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
    if (process) {
      TerminateProcess(process, 0);
      CloseHandle(process);
    }
  }
  CloseHandle(snapshot);
  return 1;
}

void SetWindowTopmost(HWND window, bool topmost) {
  SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {
// The whole report file, or false when it cannot be opened.
bool ReadReport(std::vector<char>& text) {
  HANDLE file = CreateFileA(WorkFiles::kToolReport, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD size = GetFileSize(file, nullptr);
  if (size == INVALID_FILE_SIZE) size = 0;
  text.resize(size);
  DWORD read = 0;
  if (size && !ReadFile(file, text.data(), size, &read, nullptr)) read = 0;
  text.resize(read);
  CloseHandle(file);
  return true;
}
}  // namespace

uint32_t QueryFreeSpace(HWND window, const char* imageFile) {
  char arguments[kToolCommandSize];
  int length = std::snprintf(arguments, sizeof arguments, "%s%s", imageFile, ToolSwitch::kReport);
  if (length < 0 || static_cast<size_t>(length) >= sizeof arguments) return kFreeSpaceUnknown;
  // A stale report from an earlier query must never be read as this one's.
  DeleteFileA(WorkFiles::kToolReport);
  SetWindowTopmost(window, true);
  int started = RunModuleTool(gToolFileName, arguments, WorkFiles::kToolReport);
  SetWindowTopmost(window, false);
  if (!started) return kFreeSpaceUnknown;
  std::vector<char> report;
  if (!ReadReport(report)) return kFreeSpaceUnknown;
  return ParseFreeSpaceReport(report.data(), report.size());
}
