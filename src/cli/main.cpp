// lumora-rom: the picture job of Lumora on ROM image files, for flash tools of other makers.
#include <cstdio>
#include <cstring>

#include "cli/commands/cli_commands.h"
#include "cli/commands/help_texts.h"
#include "cli/support/cli_output.h"
#include "state/version.h"

namespace {
struct Command {
  const char* name;
  int (*run)(int argc, char** argv, int first);
};
const Command kCommands[] = {{"info", RunInfo},       {"check", RunCheck},     {"put", RunPut},
                             {"extract", RunExtract}, {"upgrade", RunUpgrade}, {"restore", RunRestore},
                             {"read", RunRead},       {"write", RunWrite},     {"try", RunTry}};

bool AsksForHelp(int argc, char** argv, int first) {
  for (int i = first; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "lumora-rom: no command; see lumora-rom --help\n");
    return kExitUsage;
  }
  const char* name = argv[1];
  if (std::strcmp(name, "--version") == 0) {
    std::printf("lumora-rom %s\n", kLumoraVersion);
    return 0;
  }
  if (std::strcmp(name, "--help") == 0 || std::strcmp(name, "-h") == 0 || std::strcmp(name, "help") == 0) {
    const char* page = HelpText(argc > 2 && std::strcmp(name, "help") == 0 ? argv[2] : nullptr);
    if (!page) return UsageFault(argv[2], "no such command");
    Print(page);
    return kExitSuccess;
  }
  for (const Command& command : kCommands) {
    if (std::strcmp(command.name, name) != 0) continue;
    if (AsksForHelp(argc, argv, 2)) {
      Print(HelpText(name));
      return kExitSuccess;
    }
    return command.run(argc, argv, 2);
  }
  std::fprintf(stderr, "lumora-rom: no command %s; see lumora-rom --help\n", name);
  return kExitUsage;
}
