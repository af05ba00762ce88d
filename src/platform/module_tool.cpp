#include "platform/module_tool.h"

#include <cstdio>
#include <vector>

#include "platform/files.h"
#include "platform/tool_command.h"
#include "platform/tool_switches.h"
#include "state/program_state.h"
#include "state/work_files.h"

char* gToolFileName;

namespace {
// One run on imageFile with a switch text and, for an add, a picture file's name: the arguments
// text must fit the runner's command line.
int RunOnImage(const char* imageFile, const char* switchText, const char* pictureFile, const char* reportFile,
               unsigned long* exitStatus) {
  char arguments[kToolCommandSize];
  int length = std::snprintf(arguments, sizeof arguments, "%s%s%s", imageFile, switchText,
                             pictureFile ? pictureFile : "");
  if (length < 0 || static_cast<size_t>(length) >= sizeof arguments) {
    if (exitStatus) *exitStatus = kToolStatusUnknown;
    return 0;
  }
  return RunModuleTool(gToolFileName, arguments, reportFile, exitStatus);
}
}  // namespace

int RunToolOnImage(const char* imageFile, const char* switchText, const char* pictureFile,
                   unsigned long* exitStatus) {
  return RunOnImage(imageFile, switchText, pictureFile, nullptr, exitStatus);
}

uint32_t QueryFreeSpace(const char* imageFile) {
  // A stale report from an earlier query must never be read as this one's.
  RemoveFile(WorkFiles::kToolReport);
  if (!RunOnImage(imageFile, ToolSwitch::kReport, nullptr, WorkFiles::kToolReport, nullptr))
    return kFreeSpaceUnknown;
  std::vector<uint8_t> report;
  if (!ReadWholeFile(WorkFiles::kToolReport, report)) return kFreeSpaceUnknown;
  return ParseFreeSpaceReport(reinterpret_cast<const char*>(report.data()), report.size());
}

bool ToolPassesImage(const char* imageFile) {
  unsigned long status = kToolStatusUnknown;
  return RunToolOnImage(imageFile, ToolSwitch::kCheck, nullptr, &status) && status == 0;
}
