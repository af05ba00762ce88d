#include "work_folder.h"

#include "cli_paths.h"
#include "platform/files.h"
#include "platform/module_tool.h"
#include "state/program_directory.h"
#include "state/work_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {
#ifdef _WIN32
constexpr char kShippedTool[] = "rnd.dat";
#else
constexpr char kShippedTool[] = "modtool";
#endif
constexpr int kFolderAttempts = 100;

unsigned long ProcessId() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(getpid());
#endif
}

char gToolName[] = "kill.exe";
}  // namespace

std::string ModuleToolBesideProgram() {
  const std::string program = ProgramFilePath();
  return program.empty() ? std::string() : FolderOfPath(program) + kPathSeparator + kShippedTool;
}

WorkFolder::~WorkFolder() {
  if (folder_.empty()) return;
  ChangeFolder(previous_);
  RemoveFlatFolder(folder_);
}

bool WorkFolder::Open(std::string* error) {
  const std::string tool = ModuleToolBesideProgram();
  if (tool.empty() || !FileExists(tool.c_str()) || IsFolder(tool)) {
    *error = "the module tool " + (tool.empty() ? std::string(kShippedTool) : tool) +
             " is not beside lumora-rom; install them together";
    return false;
  }
  const std::string temporary = TemporaryFolder();
  std::string folder;
  for (int attempt = 0; attempt < kFolderAttempts && folder.empty(); ++attempt) {
    const std::string candidate = temporary + kPathSeparator + "lumora-rom-" + std::to_string(ProcessId()) +
                                  "-" + std::to_string(attempt);
    if (MakeNewFolder(candidate)) folder = candidate;
  }
  if (folder.empty()) {
    *error = "cannot make a work folder in " + temporary + "; check that it is writable";
    return false;
  }
  previous_ = CurrentFolder();
  folder_ = folder;
  PinProgramDirectory(folder_.c_str());  // the commands make the program directory current
  if (!ChangeFolder(folder_)) {
    *error = "cannot work in " + folder_;
    return false;
  }
  // As the program copies "rnd.dat" to the name it runs, keeping its permission to run.
  if (!CopyWholeFile(tool.c_str(), WorkFiles::kToolCopy)) {
    *error = "cannot copy the module tool into " + folder_ + "; check the temporary folder";
    return false;
  }
  gToolFileName = gToolName;
  gToolErrorsDiscarded = true;  // every refusal is told in one line of lumora-rom's own
  return true;
}

std::string WorkFolder::PathOf(const char* name) const { return folder_ + kPathSeparator + name; }
