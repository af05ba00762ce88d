// lumora-rom read --chip PROGRAMMER [--flash-chip NAME] [--force] OUT: the whole chip into a file,
// kept as a backup too, and checked.
#include "cli/chip/chip_backup.h"
#include "cli/chip/chip_session.h"
#include "cli/commands/cli_commands.h"
#include "cli/support/arguments.h"
#include "cli/support/cli_output.h"
#include "cli/support/rom_files.h"
#include "modtool/award_rom.h"
#include "platform/files.h"

int RunRead(int argc, char** argv, int first) {
  Arguments args;
  ChipRequest request;
  if (const int fault = ReadChipCommand(argc, argv, first, "read", {{}, {"--json", "--force"}}, false,
                                        "name the file to write, OUT", &args, &request))
    return fault;
  const std::string out = args.operands[0];
  std::string error;
  // The backups are never replaced, and another file only when the user says so.
  const std::string folder = ChipBackupFolder(&error);
  if (!folder.empty() && PathIsInside(FullPath(out), folder))
    return Refuse(out + " is in the backup folder " + folder +
                      ", whose files lumora-rom never replaces; nothing was read: name a file outside it",
                  request.json);
  if (FileExists(FullPath(out).c_str()) && !args.Has("--force"))
    return Refuse(out + " exists; nothing was read: name another file, or add --force to replace it", request.json);
  error.clear();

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
          (session.passes                               ? "The content passes the check: it would start.\n"
           : modtool::IsNotAwardImage(session.problem) ? "The content is " + session.problem + ".\n"
                                                       : "The content FAILS the check: " + session.problem +
                                                             "; only lumora-rom write of a sound image may follow.\n"));
  }
  return kExitSuccess;
}
