// lumora-rom check PICTURE --target logo|prism|cadenza [--prepare OUT]: the program's picture
// checks and, on request, a prepared copy that passes them.
#include <cstdio>

#include "arguments.h"
#include "cli_commands.h"
#include "cli_output.h"
#include "files/path_text.h"
#include "modtool/file_io.h"
#include "picture/examine_picture.h"
#include "picture_targets.h"
#include "rom_files.h"
#include "skin/update_targets.h"
#include "work_folder.h"

int RunCheck(int argc, char** argv, int first) {
  Arguments args;
  std::string error;
  if (!ParseArguments(argc, argv, first, {{"--target", "--prepare"}, {"--enlarge", "--json"}}, &args, &error))
    return UsageFault("check", error);
  if (args.operands.size() != 1) return UsageFault("check", "name one picture file");
  const PictureTargetName* target = FindPictureTarget(args.Value("--target"));
  if (!target) return UsageFault("check", "--target takes logo, prism or cadenza");
  const bool json = args.Has("--json");

  const std::string& picture = args.operands[0];
  const std::string prepare = args.Value("--prepare");
  if (args.Has("--prepare") && !OutputsAreSeparate({prepare}, {picture}, &error)) return Refuse(error, json);
  if (!CheckPictureFile(picture, &error)) return Refuse(error, json);
  const std::string picturePath = FullPath(picture), preparedPath = FullPath(prepare);
  WorkFolder work;
  if (!work.Open(&error)) return Refuse(error, json);
  PictureRequest request;
  request.target = target->picture;
  request.enlarge = args.Has("--enlarge");
  // Prepared in the work folder under OUT's name, then written beside OUT and renamed over it.
  if (args.Has("--prepare")) request.preparedPath = work.PathOf(files::PathTail(preparedPath).c_str());
  PictureOutcome outcome;
  if (!ExaminePicture(picturePath, request, &outcome, &error)) return Refuse(error, json);
  if (outcome.prepared) {
    std::vector<uint8_t> prepared;
    std::string reason;
    if (!files::ReadWholeFile(request.preparedPath, kMaxPictureFileSize, prepared, reason))
      return Refuse("the prepared picture cannot be read back (" + reason + "); " + prepare + " is not written",
                    json);
    if (!WriteOutputFile(preparedPath, prepared, &error)) return Refuse(error, json);
  }

  // The size of the module the tool will write: of the picture that would go in, stored under
  // the work-file name the program adds it as.
  const std::string measured = outcome.prepared ? request.preparedPath : picturePath;
  const bool usable = outcome.verdict.takenAsIs || outcome.prepared;
  std::string fault;
  const uint32_t compressed =
      usable ? ToolModuleSize(measured, FindUpdateTarget(target->skinTarget[0])->pictureCopy, fault) : 0;
  if (!fault.empty()) return Refuse(picture + ": cannot be packed to measure it: " + fault, json);
  if (json) {
    JsonWriter out;
    out.BeginObject()
        .Bool("ok", usable)
        .String("target", target->name)
        .Bool("taken_as_is", outcome.verdict.takenAsIs);
    out.String("verdict", outcome.verdict.line);
    if (outcome.prepared) out.String("prepared", args.Value("--prepare"));
    if (compressed) out.Number("compressed_size", compressed);
    out.EndObject();
    Print(out.Text() + "\n");
  } else {
    std::string text = picture + ": " + outcome.verdict.line + "\n";
    if (outcome.prepared) text += "Prepared " + args.Value("--prepare") + ": the BIOS takes it as it is\n";
    if (compressed) text += "Compressed size: " + std::to_string(compressed) + " bytes\n";
    Print(text);
  }
  if (!usable) std::fprintf(stderr, "lumora-rom: %s: %s\n", picture.c_str(), outcome.verdict.line.c_str());
  return usable ? kExitSuccess : kExitFailure;
}
