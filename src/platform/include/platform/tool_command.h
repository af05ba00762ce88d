// The portable half of the module-tool runner: building its command line, reading its free-space
// report, and telling a stray process by its name. No Windows types.
#ifndef LUMORA_PLATFORM_TOOL_COMMAND_H
#define LUMORA_PLATFORM_TOOL_COMMAND_H

#include <cstddef>
#include <cstdint>

// Size of the runner's command-line buffer: at most 259 characters and the zero.
constexpr size_t kToolCommandSize = 260;

// Builds "cmd /c " (NT family only), the tool name, " ", the arguments and, when reportFile is
// given, " > " and the report file into out (size bytes). Returns 0 when it does not fit; out
// then holds an empty text.
int BuildToolCommandLine(bool ntFamily, const char* toolName, const char* arguments, const char* reportFile,
                         char* out, size_t size);

// The free space that a report states: the (at most five) hexadecimal digits after the first
// free-space marker, read like "%X". kFreeSpaceUnknown when there is no marker or no digit.
uint32_t ParseFreeSpaceReport(const char* report, size_t length);

// Whether a process snapshot's executable name (a full path on Windows 9x) names a process
// that the runner ends: the Windows 9x host of DOS programs, or a leftover copy of the tool,
// whose base name is exactly the tool copy's (compared without regard to case).
bool IsStrayProcessName(const char* executable);

#endif
