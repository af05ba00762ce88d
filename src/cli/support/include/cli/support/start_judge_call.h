// lumora-rom's try runs the start judge, a Python program installed beside it (the one the
// BIOS start tests use), as a child process: it starts an image on an emulated board and tells
// whether the POST ends. Linux only.
#ifndef LUMORA_CLI_SUPPORT_START_JUDGE_CALL_H
#define LUMORA_CLI_SUPPORT_START_JUDGE_CALL_H

#include <string>
#include <vector>

// The folder that holds the start_judge package: LUMORA_START_JUDGE_DIR, else the installed
// one (share/lumora/python beside the program's bin folder), else the source tree's. Empty
// when none holds it.
std::string StartJudgeFolder();

// Runs `python3 -m start_judge.try_image words...` and answers its exit status; its standard
// output goes to *output when given (else to this process's), its standard error to this
// process's. The child ends with this process (it is sent SIGTERM when this process dies) and
// takes Ctrl+C itself, ending what it started. -1 with *error when it cannot be run.
int RunStartJudge(const std::vector<std::string>& words, std::string* output, std::string* error);

#endif
