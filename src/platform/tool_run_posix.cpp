#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/module_tool.h"
#include "platform/tool_command.h"

namespace {
constexpr auto kRunWait = std::chrono::milliseconds(5100);
constexpr auto kPollGap = std::chrono::milliseconds(1);
constexpr char kShell[] = "/bin/sh";
}  // namespace

int RunModuleTool(const char* toolName, const char* arguments, const char* reportFile,
                  unsigned long* exitStatus) {
  if (exitStatus) *exitStatus = kToolStatusUnknown;
  // The same line as the Windows 9x one, but for the tool's place: a bare name is run from the
  // current directory, as the command interpreter does there.
  const std::string tool = std::string(toolName).find('/') == std::string::npos ? "./" + std::string(toolName)
                                                                                : std::string(toolName);
  char commandLine[kToolCommandSize];
  if (!BuildToolCommandLine(false, tool.c_str(), arguments, reportFile, commandLine, sizeof commandLine))
    return 0;
  const pid_t child = fork();
  if (child < 0) return 0;
  if (child == 0) {
    // Nobody sees the hidden console's standard error either.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    execl(kShell, kShell, "-c", commandLine, static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + kRunWait;
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(kPollGap);
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return 1;
  }
  if (ended == child && WIFEXITED(status) && exitStatus)
    *exitStatus = static_cast<unsigned long>(WEXITSTATUS(status));
  return 1;
}
