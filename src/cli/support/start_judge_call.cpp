#include "cli/support/start_judge_call.h"

#ifdef _WIN32

std::string StartJudgeFolder() { return std::string(); }

int RunStartJudge(const std::vector<std::string>&, std::string*, std::string* error) {
  *error = "try runs on Linux only: the emulator and its display are not there on Windows";
  return -1;
}

#else

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/support/cli_paths.h"

namespace {
volatile sig_atomic_t gJudge = 0;

// Ctrl+C or a signal to end reaches the judge, which ends the emulator and its display, and the
// command ends when it has (with the judge's status).
void PassOnToJudge(int signal) {
  if (gJudge > 0) kill(static_cast<pid_t>(gJudge), signal);
}

bool HoldsPackage(const std::string& folder) {
  struct stat info;
  return !folder.empty() && stat((folder + "/start_judge/try_image.py").c_str(), &info) == 0 &&
         S_ISREG(info.st_mode);
}
}  // namespace

std::string StartJudgeFolder() {
  if (const char* given = std::getenv("LUMORA_START_JUDGE_DIR")) return HoldsPackage(given) ? given : "";
  const std::string program = ProgramFilePath();
  if (!program.empty()) {
    const std::string installed = FolderOfPath(FolderOfPath(program)) + "/share/lumora/python";
    if (HoldsPackage(installed)) return installed;
  }
#ifdef LUMORA_SOURCE_START_JUDGE_DIR
  if (HoldsPackage(LUMORA_SOURCE_START_JUDGE_DIR)) return LUMORA_SOURCE_START_JUDGE_DIR;
#endif
  return std::string();
}

int RunStartJudge(const std::vector<std::string>& words, std::string* output, std::string* error) {
  const std::string folder = StartJudgeFolder();
  if (folder.empty()) {
    *error = "the start judge (share/lumora/python/start_judge) is not installed beside lumora-rom";
    return -1;
  }
  int pipeEnds[2] = {-1, -1};
  if (output && pipe2(pipeEnds, O_CLOEXEC) != 0) {
    *error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return -1;
  }
  std::vector<std::string> argv = {"python3", "-m", "start_judge.try_image"};
  argv.insert(argv.end(), words.begin(), words.end());
  std::vector<char*> pointers;
  for (std::string& word : argv) pointers.push_back(&word[0]);
  pointers.push_back(nullptr);
  const std::string pythonPath =
      folder + (std::getenv("PYTHONPATH") ? std::string(":") + std::getenv("PYTHONPATH") : "");
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    *error = std::string("cannot start the start judge: ") + std::strerror(errno);
    if (output) close(pipeEnds[0]), close(pipeEnds[1]);
    return -1;
  }
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    // The parent holds the ending signals back while its work folder lives; the judge takes them.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int ending : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(ending, SIG_DFL);
    if (output) dup2(pipeEnds[1], STDOUT_FILENO);
    setenv("PYTHONPATH", pythonPath.c_str(), 1);
    execvp("python3", pointers.data());
    _exit(127);
  }
  gJudge = child;
  struct sigaction passOn = {}, previous[3];
  passOn.sa_handler = PassOnToJudge;
  const int passed[] = {SIGINT, SIGTERM, SIGHUP};
  for (int i = 0; i < 3; ++i) sigaction(passed[i], &passOn, &previous[i]);
  if (output) {
    close(pipeEnds[1]);
    char buffer[4096];
    for (;;) {
      const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
      if (got > 0)
        output->append(buffer, static_cast<size_t>(got));
      else if (got == 0 || errno != EINTR)
        break;
    }
    close(pipeEnds[0]);
  }
  int status = 0;
  pid_t waited;
  while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  gJudge = 0;
  for (int i = 0; i < 3; ++i) sigaction(passed[i], &previous[i], nullptr);
  if (waited < 0) {
    *error = std::string("lost the start judge: ") + std::strerror(errno);
    return -1;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    *error = "python3 is not installed (the start judge needs it)";
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

#endif
