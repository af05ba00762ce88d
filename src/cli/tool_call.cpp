#include "tool_call.h"

#include <cstdio>

#include "modtool/command.h"
#include "platform/module_tool.h"

int CallModuleTool(const std::vector<std::string>& words, const char* reportFile, unsigned long* exitStatus) {
  // Text mode, as the interpreter writes the tool's standard output into the file.
  std::FILE* report = reportFile ? std::fopen(reportFile, "w") : nullptr;
  if (reportFile && report == nullptr) {
    if (exitStatus) *exitStatus = modtool::kExitFailure;
    return 1;
  }
  const modtool::ToolRun run = modtool::RunTool(words);
  if (report) {
    std::fwrite(run.out.data(), 1, run.out.size(), report);
    std::fclose(report);
  }
  if (!gToolErrorsDiscarded) {
    std::fwrite(run.err.data(), 1, run.err.size(), stderr);
    std::fflush(stderr);
  }
  if (exitStatus) *exitStatus = static_cast<unsigned long>(run.status);
  return 1;
}
