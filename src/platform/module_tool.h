// Runs the BIOS module tool ("kill.exe" in the program directory) hidden, one command at a time,
// and measures an image's free compressed-code space with it. Every call blocks the main
// window's thread until it returns. Callers make the program directory current first.
#ifndef LUMORA_PLATFORM_MODULE_TOOL_H
#define LUMORA_PLATFORM_MODULE_TOOL_H

#include <windows.h>

#include <cstdint>

// Exit status given for a run that could not be started or had not ended within the wait.
constexpr unsigned long kToolStatusUnknown = 0xFFFFFFFFul;

// Runs toolName with arguments (an image file name followed by one switch text) in the current
// directory, sending its standard output into reportFile when that is not null. NT family:
// through "cmd /c" in a hidden new console, waited for at most 5000 ms (+100 ms), then ended.
// Windows 9x: through the C runtime's system(). Returns 1 when the run was started, 0 when
// not. When exitStatus is not null it receives the run's exit status, or kToolStatusUnknown.
int RunModuleTool(const char* toolName, const char* arguments, const char* reportFile,
                  unsigned long* exitStatus = nullptr);

// Runs the tool (under the process's tool file name) on imageFile with one switch text and,
// for an add, the picture file's name after it; no report. Same result as RunModuleTool.
int RunToolOnImage(const char* imageFile, const char* switchText, const char* pictureFile = nullptr,
                   unsigned long* exitStatus = nullptr);

// Ends leftover processes: Windows 9x hosts of DOS programs and copies of the tool itself.
// Always returns 1.
int EndStrayProcesses();

// Puts window into, or takes it out of, the topmost layer, keeping its position and size.
// The main window is topmost during every run of the tool.
void SetWindowTopmost(HWND window, bool topmost);

// Free compressed-code space of imageFile in bytes, from the tool's " /d" report in
// "~td@#00.tmp" (deleted before the run, so a stale report is never read). kFreeSpaceUnknown
// (-1) when the run did not start or the report has no value. window is the main window.
uint32_t QueryFreeSpace(HWND window, const char* imageFile);

#endif
