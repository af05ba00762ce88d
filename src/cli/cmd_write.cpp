// lumora-rom write --chip PROGRAMMER [--flash-chip NAME] [--other-bios] [--yes] IMAGE: an image
// file (a backup, for example) on the chip, with the plan, the yes and the safe write.
#include "arguments.h"
#include "chip_session.h"
#include "cli_commands.h"
#include "cli_output.h"
#include "rom_files.h"
#include "system_bios.h"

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
  const SystemBios chipBios = SystemBiosOf(session.content), imageBios = SystemBiosOf(image);
  const bool other = chipBios.found && !SameSystemBios(session.content, image);
  const std::string biosText = "System BIOS on the chip: " + SystemBiosText(chipBios) + "; in " + file + ": " +
                               SystemBiosText(imageBios) + (other ? " (another BIOS)" : "") + "\n";
  if (other && !args.Has("--other-bios")) {
    if (!request.json) std::fputs(biosText.c_str(), stderr);
    return Refuse(file + " holds another system BIOS than the chip; add --other-bios if it is made for this board",
                  request.json);
  }
  return WriteToChip(session, request, 1, image, biosText, [&](JsonWriter& json) {
    json.String("file", file).Bool("other_bios", other);
  });
}
