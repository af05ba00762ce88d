// lumora-rom try IMAGE [--machine NAME] [--picture PREPARED] [--out SHOT.png] [--emulator PATH]
// [--emulator-roms FOLDER] [--json]: the image started on an emulated board by the start judge,
// which waits for the end of its POST or a stop, keeps the last screen and tells the verdict.
#include <cstdio>

#include "cli/commands/cli_commands.h"
#include "cli/support/arguments.h"
#include "cli/support/cli_output.h"
#include "cli/support/cli_paths.h"
#include "cli/support/rom_files.h"
#include "cli/support/start_judge_call.h"

namespace {
constexpr const char* kPassedValues[] = {"--machine",  "--picture",       "--out",
                                         "--emulator", "--emulator-roms", "--emulator-source"};
}  // namespace

int RunTry(int argc, char** argv, int first) {
  Arguments args;
  std::string error;
  if (!ParseArguments(
          argc, argv, first,
          {{"--machine", "--picture", "--out", "--emulator", "--emulator-roms", "--emulator-source"},
           {"--json"}},
          &args, &error))
    return UsageFault("try", error);
  if (args.operands.size() != 1) return UsageFault("try", "name one ROM image file");
  const bool json = args.Has("--json");
  if (args.Has("--out") && !OutputsAreSeparate({args.Value("--out")}, {args.operands[0]}, &error))
    return Refuse(error, json);
  // The judge runs in a folder of its own, so every path it is given is a full one.
  std::vector<std::string> words = {FullPath(args.operands[0]), "--name", args.operands[0]};
  for (const char* option : kPassedValues) {
    if (!args.Has(option)) continue;
    const std::string value = args.Value(option);
    const bool path = std::string(option) != "--machine";
    words.push_back(option);
    words.push_back(path ? FullPath(value) : value);
  }
  if (json) words.push_back("--json");
  const int status = RunStartJudge(words, nullptr, &error);
  if (status < 0) return Refuse(args.operands[0] + ": cannot be tried: " + error, json);
  return status == 0 ? kExitSuccess : kExitFailure;
}
