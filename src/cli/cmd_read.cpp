// lumora-rom read --chip PROGRAMMER [--flash-chip NAME] OUT: the whole chip into a file, kept
// as a backup too, and checked.
#include "arguments.h"
#include "chip_session.h"
#include "cli_commands.h"
#include "cli_output.h"
#include "rom_files.h"

int RunRead(int argc, char** argv, int first) {
  Arguments args;
  ChipRequest request;
  if (const int fault = ReadChipCommand(argc, argv, first, "read", {{}, {"--json"}}, false,
                                        "name the file to write, OUT", &args, &request))
    return fault;
  const std::string out = args.operands[0];
  std::string error;

  ChipSession session;
  if (!session.Start(request, false, &error)) return Refuse(error, request.json);
  if (!WriteOutputFile(FullPath(out), session.content, &error)) return Refuse(error, request.json);
  if (request.json) {
    JsonWriter json;
    json.BeginObject().Bool("ok", true).String("file", out);
    session.BackupJson(json);
    Print(json.EndObject().Text() + "\n");
  } else {
    Print("Read " + session.Describe() + " (" + std::to_string(session.content.size()) + " bytes) into " + out +
          ".\n" + session.BackupText() +
          (session.passes ? "The content passes the check: it would start.\n"
                          : "The content FAILS the check: " + session.problem +
                                "; only lumora-rom write of a sound image may follow.\n"));
  }
  return kExitSuccess;
}
