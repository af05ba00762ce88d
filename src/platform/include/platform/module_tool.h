// Runs the BIOS module tool ("kill.exe" in the program directory) hidden, one command at a time,
// and measures an image's free compressed-code space with it. Every call blocks the caller until
// it returns. Callers make the program directory current first. The run itself is the
// platform's (tool_run_win32.cpp in the program, tool_run_posix.cpp in native builds).
#ifndef LUMORA_PLATFORM_MODULE_TOOL_H
#define LUMORA_PLATFORM_MODULE_TOOL_H

#include <cstdint>

// Exit status given for a run that could not be started or had not ended within the wait.
constexpr unsigned long kToolStatusUnknown = 0xFFFFFFFFul;

// 260-byte text: the name the module tool runs under; set at start-up.
extern char* gToolFileName;

// Runs toolName with arguments (an image file name followed by one switch text) in the current
// directory, sending its standard output into reportFile when that is not null. NT family:
// through "cmd /c" in a hidden new console, waited for at most 5000 ms (+100 ms), then ended.
// Windows 9x: through the C runtime's system(). Native builds: through the shell, with the same
// wait, its standard error discarded as the hidden console's is. Returns 1 when the run was started, 0 when not. When exitStatus is not null it receives
// the run's exit status, or kToolStatusUnknown.
int RunModuleTool(const char* toolName, const char* arguments, const char* reportFile,
                  unsigned long* exitStatus = nullptr);

// Runs the tool (under the process's tool file name) on imageFile with one switch text and,
// for an add, the picture file's name after it; no report. Same result as RunModuleTool.
int RunToolOnImage(const char* imageFile, const char* switchText, const char* pictureFile = nullptr,
                   unsigned long* exitStatus = nullptr);

// Free compressed-code space of imageFile in bytes, from the tool's " /d" report in
// "~td@#00.tmp" (deleted before the run, so a stale report is never read). kFreeSpaceUnknown
// (-1) when the run did not start or the report has no value. The caller holds the main window
// topmost around it.
uint32_t QueryFreeSpace(const char* imageFile);

// Whether imageFile passes the tool's " --check" (exit status 0): the image would start.
bool ToolPassesImage(const char* imageFile);

#endif
