// lumora-rom extract ROM logo|prism|cadenza|epa OUT: a picture module's data, as the member
// extractor gives it from the module's offset; a picture in the BIOS's own form (EPA cells,
// AWBM) as a GIF of its dots.
#include "cli/commands/award_put.h"
#include "cli/commands/cli_commands.h"
#include "cli/commands/picture_targets.h"
#include "cli/support/arguments.h"
#include "cli/support/cli_output.h"
#include "cli/support/rom_files.h"
#include "lzh/expand.h"
#include "modtool/award_rom.h"

// Two ways lead to OUT. A picture in the BIOS's own form is decoded from the image in memory and
// written as a GIF; any other module is looked up in the parsed layout and unpacked from the ROM
// file at its offset.
int RunExtract(int argc, char** argv, int first) {
  Arguments args;
  std::string error;
  if (!ParseArguments(argc, argv, first, {{}, {"--json"}}, &args, &error))
    return UsageFault("extract", error);
  if (args.operands.size() != 3)
    return UsageFault("extract", "name the ROM image file, logo|prism|cadenza|epa and OUT");
  const bool json = args.Has("--json");
  const std::string& romFile = args.operands[0];
  const std::string& out = args.operands[2];
  const bool epa = args.operands[1] == Slot(SlotId::kEpa).name;
  // Stays null for epa when the lookup does not know that name, so target may be used only where
  // epa is already ruled out.
  const PictureSlot* target = FindPictureTarget(args.operands[1]);
  if (!target && !epa)
    return UsageFault("extract", "the picture is logo, prism, cadenza or epa, not " + args.operands[1]);

  if (!OutputsAreSeparate({out}, {romFile}, &error)) return Refuse(error, json);
  if (IsFolder(out)) return Refuse(out + " is a folder; name a file", json);
  std::vector<uint8_t> image;
  modtool::RomLayout layout;
  if (!ReadRomFile(FullPath(romFile), &image, &error)) return Refuse(error, json);
  if (IsFolder(out)) return Refuse(out + " is a folder; name a file", json);
  if (FullPath(romFile) == FullPath(out))
    return Refuse(out + " is the ROM image itself; name another file", json);
  ImageModule award;
  // For prism and cadenza this is still the full-screen slot; the type comparison below then
  // fails, no module is read here and award keeps its initial state.
  const PictureSlot& slot = epa ? Slot(SlotId::kEpa) : Slot(SlotId::kFullScreen);
  if ((epa || target->moduleType == slot.moduleType) && !ReadImageModule(image, slot.moduleType, &award, &error))
    return Refuse(romFile + ": " + error + "; " + out + " left as it was", json);
  if (epa && !award.found) return Refuse(romFile + " holds no EPA logo module; nothing written", json);
  if (epa && !award.isAwardPicture)
    return Refuse(romFile + ": its EPA logo module holds neither EPA cells nor an AWBM bitmap; nothing written",
                  json);
  // A full-screen logo in another form falls through to the member extractor. The EPA logo cannot:
  // both of its other outcomes were refused above.
  if (award.isAwardPicture) {
    if (!WriteOutputFile(FullPath(out), AwardPictureAsGif(award.picture), &error)) return Refuse(error, json);
    const std::string form = DescribeAwardPicture(award.picture);
    // This result tells the form in place of the offset, stored name and size that an extracted
    // member reports.
    if (json) {
      JsonWriter result;
      result.BeginObject().Bool("ok", true).String("target", slot.name).String("form", form);
      result.String("file", out).EndObject();
      Print(result.Text() + "\n");
    } else {
      Print("Wrote " + out + ": the " + slot.what + " (" + form + ") as a GIF picture\n");
    }
    return kExitSuccess;
  }
  if (!modtool::ParseRom(image, layout, error))
    return Refuse(romFile + ": its modules cannot be read (" + error + ")", json);
  // The first module of the type wins when the image holds several. The pointer leads into
  // layout.modules, so layout must not change while it is in use.
  const modtool::Module* module = nullptr;
  for (const modtool::Module& candidate : layout.modules)
    if (candidate.type == target->moduleType && !module) module = &candidate;
  if (!module) return Refuse(romFile + " holds no " + target->name + " module; nothing written", json);

  // The extractor gets the file's name, not the bytes read above, so the offset is right only
  // while the file is still the one that was parsed.
  if (!lzh::ExtractMemberToFile(romFile.c_str(), static_cast<uint32_t>(module->offset), out.c_str(), error))
    return Refuse(romFile + ": " + error + "; " + out + " left as it was", json);
  if (json) {
    JsonWriter result;
    result.BeginObject().Bool("ok", true).String("target", target->name).Number("offset", module->offset);
    result.String("stored_name", module->name)
        .Number("size", module->originalSize)
        .String("file", out)
        .EndObject();
    Print(result.Text() + "\n");
  } else {
    Print("Wrote " + out + ": the " + target->name + " module at offset " + std::to_string(module->offset) +
          ", " + std::to_string(module->originalSize) + " bytes\n");
  }
  return kExitSuccess;
}
