// lumora-rom check PICTURE --target epa|logo|prism|cadenza [--prepare OUT] [--image IMAGE]: the
// program's picture checks and, on request, a prepared copy that passes them: for IMAGE, in the
// form of its module when that is the BIOS's own (EPA cells, AWBM), else a GIF in the most
// colours that fit the room IMAGE offers (--fit IMAGE says the same).
#include <cstdio>

#include "cli/commands/award_check.h"
#include "cli/commands/cli_commands.h"
#include "cli/commands/picture_targets.h"
#include "cli/support/arguments.h"
#include "cli/support/cli_output.h"
#include "cli/support/rom_files.h"
#include "cli/support/work_folder.h"
#include "files/path_text.h"
#include "modtool/file_io.h"
#include "picture/examine_picture.h"
#include "skin/rom_space.h"
#include "skin/update_targets.h"

namespace {

// IMAGE's bytes, read whole and passing the check. False with a reason.
bool ReadSoundImage(const std::string& imageFile, const std::string& imagePath, std::vector<uint8_t>* image,
                    std::string* error) {
  if (!ReadRomFile(imagePath, image, error)) return false;
  std::string problem;
  if (!RomImagePasses(*image, &problem)) {
    *error = imageFile + " fails the check (" + problem + "); no picture is prepared for a damaged image";
    return false;
  }
  return true;
}

// The room IMAGE offers the target, measured as put measures it. False with a reason.
bool RoomIn(const std::string& imageFile, const std::vector<uint8_t>& image, const UpdateTarget& target,
            uint32_t* room, std::string* error) {
  DirectRomTool tool;
  *room = SlotRoom(tool, 1, image, target.slot()).free;
  if (*room == kFreeSpaceUnknown) {
    *error = "the room of " + imageFile + " cannot be measured; prepare without naming the image";
    return false;
  }
  return true;
}

}  // namespace

int RunCheck(int argc, char** argv, int first) {
  Arguments args;
  std::string error;
  if (!ParseArguments(argc, argv, first, {{"--target", "--prepare", "--fit", "--image"}, {"--enlarge", "--json"}}, &args, &error))
    return UsageFault("check", error);
  if (args.operands.size() != 1) return UsageFault("check", "name one picture file");
  const bool epa = args.Value("--target") == Slot(SlotId::kEpa).name;
  const PictureSlot* target = FindPictureTarget(args.Value("--target"));
  if (!target && !epa) return UsageFault("check", "--target takes epa, logo, prism or cadenza");
  const bool json = args.Has("--json");
  if (args.Has("--fit") && args.Has("--image")) return UsageFault("check", "name the image once, with --image");
  const bool forImage = args.Has("--fit") || args.Has("--image");
  const std::string imageFile = args.Has("--fit") ? args.Value("--fit") : args.Value("--image");
  if (args.Has("--fit") && !args.Has("--prepare")) return UsageFault("check", "--fit goes with --prepare OUT");
  if (epa && !forImage && args.Has("--prepare"))
    return UsageFault("check", "--target epa --prepare needs --image IMAGE, whose EPA logo gives the form");

  const std::string& picture = args.operands[0];
  const std::string prepare = args.Value("--prepare");
  if (args.Has("--prepare") && !OutputsAreSeparate({prepare}, {picture}, &error)) return Refuse(error, json);
  if (!CheckPictureFile(picture, &error)) return Refuse(error, json);
  const std::string picturePath = FullPath(picture), preparedPath = FullPath(prepare);
  if (epa && !forImage) return CheckEpaWithoutImage(picture, picturePath, json);
  std::vector<uint8_t> image;
  if (forImage && !ReadSoundImage(imageFile, FullPath(imageFile), &image, &error)) return Refuse(error, json);
  if (epa || (forImage && target->moduleType == Slot(SlotId::kFullScreen).moduleType)) {
    const PictureSlot& slot = epa ? Slot(SlotId::kEpa) : Slot(SlotId::kFullScreen);
    ImageModule replaced;
    if (!ReadImageModule(image, slot.moduleType, &replaced, &error)) return Refuse(imageFile + ": " + error, json);
    if (epa || replaced.isAwardPicture)
      return CheckAwardPicture({picture, picturePath, prepare, preparedPath, imageFile, args.Has("--enlarge"), json},
                               slot, replaced);
  }
  PictureRequest request;
  request.target = PictureTargetOf(*target);
  request.enlarge = args.Has("--enlarge");
  // Prepared in a work folder under OUT's name, then written beside OUT and renamed over it.
  WorkFolder work;
  if (args.Has("--prepare")) {
    if (!work.Open(&error)) return Refuse(error, json);
    request.preparedPath = work.PathOf(files::PathTail(preparedPath).c_str());
  }
  const UpdateTarget& update = *FindUpdateTarget(target->skinTarget[0]);
  uint32_t room = 0;
  const bool fit = forImage && args.Has("--prepare");
  std::string fault;  // the encoder's, when its memory cannot be had
  if (fit) {
    if (!RoomIn(imageFile, image, update, &room, &error)) return Refuse(error, json);
    request.fitRoom = room;
    request.fitMeasure = [&update, &fault](const std::vector<uint8_t>& gif) {
      return ToolModuleSize(gif, update.slot().workFile, fault);
    };
  }
  PictureOutcome outcome;
  if (!ExaminePicture(picturePath, request, &outcome, &error)) return Refuse(error, json);
  if (!fault.empty()) return Refuse(picture + ": cannot be packed to measure it: " + fault, json);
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
  const uint32_t compressed = usable ? ToolModuleSize(measured, update.slot().workFile, fault) : 0;
  if (!fault.empty()) return Refuse(picture + ": cannot be packed to measure it: " + fault, json);
  if (json) {
    JsonWriter out;
    out.BeginObject()
        .Bool("ok", usable)
        .String("target", target->name)
        .Bool("taken_as_is", outcome.verdict.takenAsIs);
    out.String("verdict", outcome.verdict.line);
    if (outcome.prepared) out.String("prepared", args.Value("--prepare")).Number("colours", outcome.colours);
    if (compressed) out.Number("compressed_size", compressed);
    if (fit) out.Number("room", room);
    out.EndObject();
    Print(out.Text() + "\n");
  } else {
    std::string text = picture + ": " + outcome.verdict.line + "\n";
    if (outcome.prepared)
      text += "Prepared " + args.Value("--prepare") + " in " + std::to_string(outcome.colours) +
              " colours: the BIOS takes it as it is\n";
    if (compressed) text += "Compressed size: " + std::to_string(compressed) + " bytes\n";
    if (fit)
      text += "Room for a " + std::string(target->what) + " in " + imageFile + ": " + std::to_string(room) +
              " bytes\n";
    // A refused picture is told once, on standard error, with the way to a copy that is taken.
    if (usable) Print(text);
  }
  if (!usable)
    std::fprintf(stderr, "lumora-rom: %s: %s With --prepare OUT.gif, check makes a copy that it takes.\n",
                 picture.c_str(),
                 outcome.verdict.line.c_str());
  return usable ? kExitSuccess : kExitFailure;
}
