// lumora-rom write --chip PROGRAMMER [--flash-chip NAME] [--other-bios] [--yes] IMAGE: an image
// file (a backup, for example) on the chip, with the plan, the yes and the safe write.
#include "cli/chip/chip_backup.h"
#include "cli/chip/chip_session.h"
#include "cli/commands/cli_commands.h"
#include "cli/support/arguments.h"
#include "cli/support/cli_output.h"
#include "cli/support/rom_files.h"
#include "cli/support/system_bios.h"
#include "modtool/award_rom.h"
#include "platform/files.h"

int RunWrite(int argc, char** argv, int first) {
  Arguments args;
  ChipRequest request;
  if (const int fault = ReadChipCommand(argc, argv, first, "write", {{}, {"--json", "--other-bios"}}, true,
                                        "name one ROM image file to write", &args, &request))
    return fault;
  const std::string file = args.operands[0];
  std::string error, problem;

  // The image is judged before the chip is touched.
  std::vector<uint8_t> image;
  if (!ReadRomFile(FullPath(file), &image, &error)) return Refuse(error, request.json);
  if (!RomImagePasses(image, &problem))
    return Refuse(file + " fails the check (" + problem + "); nothing damaged is written to a chip",
                  request.json);

  ChipSession session;
  if (!session.Start(request, true, &error)) return Refuse(error, request.json);
  if (image.size() != session.content.size())
    return Refuse(file + " is " + std::to_string(image.size()) + " bytes, " + session.Describe() + " " +
                      std::to_string(session.content.size()) + "; name an image made for this chip",
                  request.json);
  // Another BIOS is one the chip does not hold: another board's Award BIOS, anything over a chip
  // that holds no Award BIOS, and, when the chip's own cannot be read, one its backups never held.
  // A torn chip is judged by what it held before the write that tore it.
  std::vector<uint8_t> held = session.content, before;
  if (session.torn && ReadWholeFile(session.restorePath.c_str(), before) && before.size() == held.size())
    held = before;
  const SystemBios chipBios = SystemBiosOf(held), imageBios = SystemBiosOf(image);
  const bool chipNotAward = !session.passes && modtool::IsNotAwardImage(session.problem);
  bool other = chipNotAward || (chipBios.found && !SameSystemBios(held, image));
  std::string otherReason = chipNotAward ? "the chip holds " + session.problem
                                         : file + " holds another system BIOS than the chip";
  if (!chipNotAward && !chipBios.found && !session.backupFolder.empty()) {
    bool held = false, sameHeld = false;
    for (const std::vector<uint8_t>& backup :
         ChipBackupsOf(session.backupFolder, session.chipName, session.content.size())) {
      held = held || SystemBiosOf(backup).found;
      sameHeld = sameHeld || SameSystemBios(backup, image);
    }
    other = held && !sameHeld;
    otherReason = file + " holds another system BIOS than the backups of the chip (its own cannot be read)";
  }
  const std::string biosText = std::string(held == session.content ? "System BIOS on the chip: "
                                                                    : "System BIOS on the chip before it was torn: ") +
                               SystemBiosText(chipBios) +
                               (chipNotAward ? " (not an Award BIOS)" : "") + "; in " + file + ": " +
                               SystemBiosText(imageBios) + (other ? " (another BIOS)" : "") + "\n";
  if (other && !args.Has("--other-bios")) {
    if (!request.json) std::fputs(biosText.c_str(), stderr);
    return Refuse(otherReason + "; add --other-bios if " + file + " is made for this board", request.json);
  }
  return WriteToChip(session, request, 1, image, biosText, [&](JsonWriter& json) {
    json.String("file", file).Bool("other_bios", other);
  });
}
