#include "tool_call.h"

#include <cstdio>

#include "modtool/command.h"
#include "platform/module_tool.h"

namespace {
std::string gLastRefusal;

// The last line of the tool's standard error, "modtool: FILE: " taken off.
std::string Reason(const std::string& err, const std::vector<std::string>& words) {
  std::string line = err;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  const size_t cut = line.rfind('\n');
  if (cut != std::string::npos) line = line.substr(cut + 1);
  const std::string prefix = "modtool: ";
  if (line.compare(0, prefix.size(), prefix) == 0) line = line.substr(prefix.size());
  for (const std::string& word : words)
    if (!word.empty() && line.compare(0, word.size() + 2, word + ": ") == 0) return line.substr(word.size() + 2);
  return line;
}
}  // namespace

std::string LastToolRefusal() { return gLastRefusal; }
void ForgetToolRefusal() { gLastRefusal.clear(); }

std::string ToolFailureLine(const std::string& notWritten) {
  if (gLastRefusal.empty())
    return "the module tool's edit or its check of the result failed; " + notWritten + " is not written";
  return "the module tool refused the edit: " + gLastRefusal + "; " + notWritten + " is not written";
}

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
  if (run.status != 0 && !run.err.empty()) gLastRefusal = Reason(run.err, words);
  if (exitStatus) *exitStatus = static_cast<unsigned long>(run.status);
  return 1;
}
