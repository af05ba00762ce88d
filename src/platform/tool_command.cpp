#include "platform/tool_command.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "files/path_text.h"
#include "platform/tool_switches.h"
#include "state/program_state.h"
#include "state/work_files.h"

namespace {
constexpr char kNtCommandPrefix[] = "cmd /c ";
constexpr char kRedirection[] = " > ";
constexpr size_t kFreeSpaceDigits = 5;
// The Windows 9x module that hosts DOS programs.
constexpr char kDosHostModule[] = "WINOA386.MOD";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

int BuildToolCommandLine(bool ntFamily, const char* toolName, const char* arguments, const char* reportFile,
                         char* out, size_t size) {
  std::string line;
  if (ntFamily) line += kNtCommandPrefix;
  line += toolName;
  line += ' ';
  line += arguments;
  if (reportFile) {
    line += kRedirection;
    line += reportFile;
  }
  if (size == 0) return 0;
  if (line.size() >= size) {
    out[0] = '\0';
    return 0;
  }
  std::memcpy(out, line.c_str(), line.size() + 1);
  return 1;
}

uint32_t ParseFreeSpaceReport(const char* report, size_t length) {
  const std::string text(report, length);
  size_t marker = text.find(kFreeSpaceMarker);
  if (marker == std::string::npos) return kFreeSpaceUnknown;
  const std::string field = text.substr(marker + std::strlen(kFreeSpaceMarker), kFreeSpaceDigits);
  size_t at = 0;
  while (at < field.size() && std::isspace(static_cast<unsigned char>(field[at]))) ++at;
  uint32_t value = 0;
  bool anyDigit = false;
  for (; at < field.size() && HexDigit(field[at]) >= 0; ++at) {
    value = value * 16 + static_cast<uint32_t>(HexDigit(field[at]));
    anyDigit = true;
  }
  return anyDigit ? value : kFreeSpaceUnknown;
}

bool IsStrayProcessName(const char* executable) {
  const std::string upper = files::AsciiUpper(executable);
  if (upper.find(kDosHostModule) != std::string::npos) return true;
  return files::PathTail(upper) == files::AsciiUpper(WorkFiles::kToolCopy);
}
