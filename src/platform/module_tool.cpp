#include "platform/module_tool.h"

#include <cstdio>
#include <vector>

#include "platform/files.h"
#include "platform/tool_command.h"
#include "platform/tool_switches.h"
#include "state/program_state.h"
#include "state/work_files.h"

char* gToolFileName;
bool gToolErrorsDiscarded = false;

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

uint32_t QueryFreeSpace(const char* imageFile) {
  char arguments[kToolCommandSize];
  int length = std::snprintf(arguments, sizeof arguments, "%s%s", imageFile, ToolSwitch::kReport);
  if (length < 0 || static_cast<size_t>(length) >= sizeof arguments) return kFreeSpaceUnknown;
  // A stale report from an earlier query must never be read as this one's.
  RemoveFile(WorkFiles::kToolReport);
  if (!RunModuleTool(gToolFileName, arguments, WorkFiles::kToolReport)) return kFreeSpaceUnknown;
  std::vector<uint8_t> report;
  if (!ReadWholeFile(WorkFiles::kToolReport, report)) return kFreeSpaceUnknown;
  return ParseFreeSpaceReport(reinterpret_cast<const char*>(report.data()), report.size());
}

bool ToolPassesImage(const char* imageFile) {
  unsigned long status = kToolStatusUnknown;
  return RunToolOnImage(imageFile, ToolSwitch::kCheck, nullptr, &status) && status == 0;
}
