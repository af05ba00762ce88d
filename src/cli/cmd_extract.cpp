// lumora-rom extract ROM logo|prism|cadenza OUT: a picture module's data, as the member
// extractor gives it from the module's offset.
#include "arguments.h"
#include "cli_commands.h"
#include "cli_output.h"
#include "lzh/expand.h"
#include "modtool/award_image.h"
#include "picture_targets.h"
#include "rom_files.h"

int RunExtract(int argc, char** argv, int first) {
  Arguments args;
  std::string error;
  if (!ParseArguments(argc, argv, first, {{}, {"--json"}}, &args, &error))
    return UsageFault("extract", error);
  if (args.operands.size() != 3)
    return UsageFault("extract", "name the ROM image file, logo|prism|cadenza and OUT");
  const bool json = args.Has("--json");
  const std::string& romFile = args.operands[0];
  const std::string& out = args.operands[2];
  const PictureTargetName* target = FindPictureTarget(args.operands[1]);
  if (!target) return UsageFault("extract", "the picture is logo, prism or cadenza, not " + args.operands[1]);

  if (!OutputsAreSeparate({out}, {romFile}, &error)) return Refuse(error, json);
  if (IsFolder(out)) return Refuse(out + " is a folder; name a file", json);
  std::vector<uint8_t> image;
  modtool::ImageLayout layout;
  if (!ReadRomFile(FullPath(romFile), &image, &error)) return Refuse(error, json);
  if (!modtool::ParseImage(image, layout, error))
    return Refuse(romFile + ": its modules cannot be read (" + error + ")", json);
  const modtool::Module* module = nullptr;
  for (const modtool::Module& candidate : layout.modules)
    if (candidate.type == target->moduleType && !module) module = &candidate;
  if (!module) return Refuse(romFile + " holds no " + target->name + " module; nothing written", json);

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
