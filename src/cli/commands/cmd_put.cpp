// lumora-rom put ROM --logo|--prism|--cadenza|--epa PICTURE [--rom 1|2] -o OUT: the program's
// update of one ROM, on a file; with --chip PROGRAMMER instead of ROM and OUT, on the chip's
// content. A picture in the BIOS's own form goes through award_put.
#include <cstring>

#include "cli/chip/chip_session.h"
#include "cli/chip/chip_texts.h"
#include "cli/commands/award_put.h"
#include "cli/commands/cli_commands.h"
#include "cli/commands/picture_targets.h"
#include "cli/commands/put_output.h"
#include "cli/support/arguments.h"
#include "cli/support/cli_output.h"
#include "cli/support/rom_files.h"
#include "commands/award_module.h"
#include "files/path_text.h"
#include "files/whole_file.h"
#include "modtool/award_rom.h"
#include "modtool/module_types.h"
#include "picture/decode_picture.h"
#include "picture/picture_verdict.h"
#include "skin/rom_space.h"
#include "skin/target_edit.h"
#include "skin/update_targets.h"
#include "state/program_state.h"

namespace {
constexpr const char* kTargetOptions[] = {"--logo", "--prism", "--cadenza", "--epa"};

struct PutRequest {
  std::string romFile, picture, out, preparedOut;
  const PictureSlot* target = nullptr;  // null for the EPA logo
  bool epa = false;
  int rom = 1;
  bool centre = true, anySize = false, enlarge = false, json = false;
  bool tryFirst = false;
  std::vector<std::string> tryWords;  // for the start judge: --machine, --emulator, --emulator-roms
  ChipRequest chip;  // its programmer empty: ROM and OUT are files
};

// Reads the command line; 0 when it is sound, else the usage fault's exit status.
int ReadRequest(int argc, char** argv, int first, PutRequest* request) {
  Arguments args;
  std::string error;
  OptionSpec spec{{"--logo", "--prism", "--cadenza", "--epa", "--rom", "-o", "--prepared-out", "--machine",
                   "--emulator", "--emulator-roms"},
                  {"--no-centre", "--any-size", "--enlarge", "--json", "--try"}};
  AddChipOptions(&spec, true);
  if (!ParseArguments(argc, argv, first, spec, &args, &error)) return UsageFault("put", error);
  request->chip = ReadChipRequest(args);
  const bool chip = args.Has("--chip");
  if (chip && (!args.operands.empty() || args.Has("-o")))
    return UsageFault("put", "--chip takes the place of ROM and -o OUT");
  if (!chip && (args.Has("--flash-chip") || args.Has("--yes")))
    return UsageFault("put", "--flash-chip and --yes go with --chip");
  if (!chip && args.operands.size() != 1) return UsageFault("put", "name one ROM image file, or --chip");
  for (const char* option : kTargetOptions) {
    if (!args.Has(option)) continue;
    if (request->target || request->epa)
      return UsageFault("put", "name one of --logo, --prism, --cadenza and --epa");
    request->epa = std::strcmp(option, "--epa") == 0;
    request->target = request->epa ? nullptr : FindPictureTarget(option + 2);
    request->picture = args.Value(option);
  }
  if (!request->target && !request->epa)
    return UsageFault("put", "name the picture with --logo, --prism, --cadenza or --epa");
  if (!chip && !args.Has("-o")) return UsageFault("put", "name the file to write with -o OUT");
  const std::string rom = args.Has("--rom") ? args.Value("--rom") : "1";
  if (rom != "1" && rom != "2") return UsageFault("put", "--rom takes 1 or 2");
  if (!chip) request->romFile = args.operands[0];
  request->out = args.Value("-o");
  request->rom = rom == "2" ? 2 : 1;
  request->centre = !args.Has("--no-centre");
  request->anySize = args.Has("--any-size");
  request->enlarge = args.Has("--enlarge");
  request->json = args.Has("--json");
  if (args.Has("--prepared-out")) request->preparedOut = args.Value("--prepared-out");
  request->tryFirst = args.Has("--try");
  for (const char* option : {"--machine", "--emulator", "--emulator-roms"}) {
    if (!args.Has(option)) continue;
    if (!request->tryFirst)
      return UsageFault("put", "--machine, --emulator and --emulator-roms go with --try");
    const std::string value = args.Value(option);
    request->tryWords.push_back(option);
    request->tryWords.push_back(std::string(option) == "--machine" ? value : FullPath(value));
  }
  const bool awardOnly = request->enlarge || !request->preparedOut.empty();
  if (awardOnly && !request->epa && request->target->moduleType != modtool::kFullScreenLogo)
    return UsageFault("put", "--enlarge and --prepared-out go with --epa and --logo");
  return 0;
}

AwardPutRequest AwardRequestOf(const PutRequest& request, const std::string& romName) {
  AwardPutRequest award;
  award.romName = romName;
  award.romFile = request.romFile;
  award.picture = request.picture;
  award.preparedOut = request.preparedOut;
  award.rom = request.rom;
  award.enlarge = request.enlarge;
  return award;
}

std::string NoLogoNote(const std::string& romName) {
  return romName + " holds no full-screen logo module; the picture goes in as the file itself, the form a "
                   "Korvo BIOS shows (a BIOS that shows AWBM logos would not show it)";
}
// The edit of the image before that puts the picture in as a Korvo board's picture module, the
// file itself: kExitSuccess with *edit made, or the exit status of the refusal told.
int EditKorvoPicture(const PutRequest& request, const std::vector<uint8_t>& before, const std::string& note,
                     const PutOutput& to, PutEdit* edit) {
  const bool json = request.json;
  const std::string picturePath = FullPath(request.picture);
  const UpdateTarget& target = *FindUpdateTarget(request.target->skinTarget[request.rom - 1]);
  if (picturePath.size() >= static_cast<size_t>(kMaxPathText))
    return Refuse(request.picture + ": the path is too long; move the picture to a shorter path", json);
  const PictureVerdict verdict = JudgePicture(picturePath, PictureTargetOf(*request.target));
  if (!verdict.takenAsIs)
    return Refuse(
        request.picture + ": " + verdict.line + "; lumora-rom check --prepare makes a copy it takes", json);
  if (AsksAboutPictureSize(target, picturePath.c_str(), files::PathTail(picturePath).c_str()) &&
      !request.anySize)
    return Refuse(request.picture +
                      ": not 640x480, part of it may show damaged as a Prism skin; "
                      "add --any-size to put it in anyway",
                  json);

  // The module the tool will write: the picture stored under its work-file name.
  std::vector<uint8_t> picture;
  std::string fault, unread;
  if (!files::ReadWholeFile(picturePath, modtool::kMaxModuleOriginalSize, picture, unread)) picture.clear();
  const uint32_t compressed = ToolModuleSize(picture, target.slot().workFile, fault);
  if (!fault.empty()) return Refuse(request.picture + ": cannot be packed to measure it: " + fault, json);
  if (compressed == 0)
    return Refuse(request.picture +
                      ": cannot be packed to measure it; check that it is a readable picture",
                  json);
  DirectRomTool tool;
  const uint32_t room = SlotRoom(tool, request.rom, before, target.slot()).free;
  SpaceTable table = {};
  table.*target.spaceField() = room;
  if (!PictureFits(table, target, compressed))
    return Refuse(std::string(target.spaceMessage) + " " + request.picture + " takes " +
                      std::to_string(compressed) + " bytes compressed, the room is " + std::to_string(room) +
                      " bytes; use a smaller or simpler picture",
                  json);

  const bool centred = request.centre && OffersCentring(target, files::PathTail(picturePath).c_str());
  std::vector<uint8_t> after = before;
  const ToolResult edited = EditTargetRom(tool, target, picture, centred, after);
  if (!edited.ok) return Refuse(ToolRefusalLine(edited.reason, to.Name()), json);

  edit->after = std::move(after);
  edit->lines = (note.empty() ? "" : "Note: " + note + "\n") + request.picture + ": " + std::to_string(compressed) +
                " bytes compressed, room " + SpaceText(room) + "\n";
  const std::string name = request.target->name;
  const int rom = request.rom;
  edit->json = [=](JsonWriter& out) {
    out.String("target", name).Number("rom", rom);
    out.Number("compressed_size", compressed).Space("room", room);
    out.Bool("centred", centred);
    if (!note.empty()) out.String("note", note);
  };
  return kExitSuccess;
}
}  // namespace

int RunPut(int argc, char** argv, int first) {
  PutRequest request;
  if (const int fault = ReadRequest(argc, argv, first, &request)) return fault;
  const bool json = request.json;
  const std::string romPath = FullPath(request.romFile), picturePath = FullPath(request.picture);
  const bool chip = !request.chip.programmer.empty();

  std::string error, problem, note;
  std::vector<std::string> outputs, inputs;
  if (!chip) outputs.push_back(request.out), inputs.push_back(request.romFile);
  inputs.push_back(request.picture);
  if (!request.preparedOut.empty()) outputs.push_back(request.preparedOut);
  if (!OutputsAreSeparate(outputs, inputs, &error)) return Refuse(error, json);
  std::vector<uint8_t> before;
  ChipSession session;
  PutOutput to;
  to.json = json;
  to.tryFirst = request.tryFirst;
  to.tryWords = request.tryWords;
  if (chip) {
    if (!session.Start(request.chip, true, &error)) return Refuse(error, json);
    if (!session.passes) return Refuse(ChipFailsCheckText(session.problem, session.programmer, session.flashChip), json);
    before = session.content;
    to.session = &session;
    to.chip = request.chip;
  } else {
    if (!ReadRomFile(romPath, &before, &error)) return Refuse(error, json);
    to.out = request.out;
    to.outPath = FullPath(request.out);  // the commands work in a folder of their own
  }
  const std::string romName = chip ? session.Describe() : request.romFile;
  if (!CheckPictureFile(picturePath, &error)) return Refuse(error, json);
  if (!chip && !RomImagePasses(before, &problem))
    return Refuse(request.romFile + " fails the check (" + problem + "); nothing is put into a damaged image",
                  json);
  // The edit, on the bytes alone; then its delivery to the file or the chip.
  PutEdit edit;
  const bool logo = !request.epa && request.target->moduleType == modtool::kFullScreenLogo;
  if (request.epa || logo) {
    const PictureSlot& slot = request.epa ? Slot(SlotId::kEpa) : Slot(SlotId::kFullScreen);
    ImageModule replaced;
    if (!ReadImageModule(before, slot.moduleType, &replaced, &error)) return Refuse(romName + ": " + error, json);
    const bool korvoLogo = logo && !replaced.isAwardPicture;
    const PictureFormat held = PictureFormatOf(replaced.data.data(), replaced.data.size());
    if (korvoLogo && replaced.found && held != PictureFormat::kGif && held != PictureFormat::kBmp)
      return Refuse(romName + ": its full-screen logo module holds no GIF, BMP, EPA or AWBM picture, so "
                        "the form its BIOS takes is unknown; nothing written",
                    json);
    if (!korvoLogo) {
      if (const int refused = EditAwardPicture(AwardRequestOf(request, romName), slot, before, replaced, to, &edit))
        return refused;
      return FinishPut(to, request.rom, before, edit);
    }
    if (!request.preparedOut.empty() || request.enlarge)
      return Refuse(romName + " shows its full-screen logo as the GIF or BMP itself; --enlarge and "
                        "--prepared-out are for logos in the BIOS's own form (check --prepare makes a GIF)",
                    json);
    // Korvo boards whose logo was released hold none; said, since a BIOS showing AWBM would not show it.
    if (!replaced.found) note = NoLogoNote(romName);
  }
  if (const int refused = EditKorvoPicture(request, before, note, to, &edit)) return refused;
  return FinishPut(to, request.rom, before, edit);
}
