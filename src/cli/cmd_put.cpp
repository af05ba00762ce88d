// lumora-rom put ROM --logo|--prism|--cadenza PICTURE [--rom 1|2] -o OUT: the program's update
// of one ROM, on a file; with --chip PROGRAMMER instead of ROM and OUT, on the chip's content.
#include <cstdio>
#include <cstring>

#include "arguments.h"
#include "chip_session.h"
#include "chip_texts.h"
#include "cli_commands.h"
#include "cli_output.h"
#include "commands/skin_update.h"
#include "console_host.h"
#include "picture/picture_verdict.h"
#include "picture_targets.h"
#include "platform/files.h"
#include "platform/module_tool.h"
#include "rom_files.h"
#include "rom_measure.h"
#include "skin/picture_measure.h"
#include "skin/update_targets.h"
#include "state/work_files.h"
#include "work_folder.h"

namespace {
constexpr const char* kTargetOptions[] = {"--logo", "--prism", "--cadenza"};

struct PutRequest {
  std::string romFile, picture, out;
  const PictureTargetName* target = nullptr;
  int rom = 1;
  bool centre = true, anySize = false, json = false;
  ChipRequest chip;  // its programmer empty: ROM and OUT are files
};

// Reads the command line; 0 when it is sound, else the usage fault's exit status.
int ReadRequest(int argc, char** argv, int first, PutRequest* request) {
  Arguments args;
  std::string error;
  OptionSpec spec{{"--logo", "--prism", "--cadenza", "--rom", "-o"}, {"--no-centre", "--any-size", "--json"}};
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
    if (request->target) return UsageFault("put", "name one of --logo, --prism and --cadenza");
    request->target = FindPictureTarget(option + 2);
    request->picture = args.Value(option);
  }
  if (!request->target) return UsageFault("put", "name the picture with --logo, --prism or --cadenza");
  if (!chip && !args.Has("-o")) return UsageFault("put", "name the file to write with -o OUT");
  const std::string rom = args.Has("--rom") ? args.Value("--rom") : "1";
  if (rom != "1" && rom != "2") return UsageFault("put", "--rom takes 1 or 2");
  if (!chip) request->romFile = args.operands[0];
  request->out = args.Value("-o");
  request->rom = rom == "2" ? 2 : 1;
  request->centre = !args.Has("--no-centre");
  request->anySize = args.Has("--any-size");
  request->json = args.Has("--json");
  return 0;
}

const char* WorkImageOf(int rom) { return rom == 2 ? WorkFiles::kRom2Image : WorkFiles::kRom1Image; }

void SetLoadedPicture(const std::string& path, uint32_t compressedSize) {
  std::snprintf(gLoadedPicture.path, sizeof gLoadedPicture.path, "%s", path.c_str());
  std::snprintf(gLoadedPicture.fileName, sizeof gLoadedPicture.fileName, "%s", NameOfPath(path).c_str());
  gLoadedPicture.compressedSize = compressedSize;
}
}  // namespace

int RunPut(int argc, char** argv, int first) {
  PutRequest request;
  if (const int fault = ReadRequest(argc, argv, first, &request)) return fault;
  const bool json = request.json;
  const std::string romPath = FullPath(request.romFile), picturePath = FullPath(request.picture);
  const std::string outPath = FullPath(request.out);  // the commands work in a folder of their own
  const UpdateTarget& target = *FindUpdateTarget(request.target->skinTarget[request.rom - 1]);

  const bool chip = !request.chip.programmer.empty();
  std::string error, problem;
  std::vector<uint8_t> before;
  ChipSession session;
  if (chip) {
    if (!session.Start(request.chip, true, &error)) return Refuse(error, json);
    if (!session.passes) return Refuse(ChipFailsCheckText(session.problem, session.programmer), json);
    before = session.content;
  } else if (!ReadRomFile(romPath, &before, &error)) {
    return Refuse(error, json);
  }
  if (!chip && !RomImagePasses(before, &problem))
    return Refuse(request.romFile + " fails the check (" + problem + "); nothing is put into a damaged image",
                  json);
  if (picturePath.size() >= sizeof gLoadedPicture.path)
    return Refuse(request.picture + ": the path is too long; move the picture to a shorter path", json);
  const PictureVerdict verdict = JudgePicture(picturePath, request.target->picture);
  if (!verdict.takenAsIs)
    return Refuse(
        request.picture + ": " + verdict.line + "; lumora-rom check --prepare makes a copy it takes", json);
  if (AsksAboutPictureSize(target, picturePath.c_str(), NameOfPath(picturePath).c_str()) && !request.anySize)
    return Refuse(request.picture +
                      ": not 640x480, part of it may show damaged as a Prism skin; "
                      "add --any-size to put it in anyway",
                  json);

  WorkFolder work;
  if (!work.Open(&error)) return Refuse(error, json);
  if (!StageRomImage(request.rom, before, &error)) return Refuse(error, json);
  const uint32_t compressed = MeasurePictureArchive(picturePath.c_str());
  if (compressed == 0)
    return Refuse(request.picture +
                      ": cannot be packed to measure it; check that it is readable and its path "
                      "at most 230 characters",
                  json);
  SpaceTable table = {};
  if (!MeasureStagedRoms(request.rom == 1, request.rom == 2, &table, &error)) return Refuse(error, json);
  if (!PictureFits(table, target, compressed))
    return Refuse(std::string(target.spaceMessage) + " " + request.picture + " takes " +
                      std::to_string(compressed) + " bytes compressed, the room is " +
                      std::to_string(table.*target.spaceField) + " bytes; use a smaller or simpler picture",
                  json);

  SetLoadedPicture(picturePath, compressed);
  gSkinTarget = target.target;
  ConsoleHost host(target.target, request.centre);
  ImageEdits edits;
  ApplySkinUpdate(host, edits);
  std::vector<uint8_t> after;
  if (edits.Failed() || !ToolPassesImage(target.receivingImage) ||
      !ReadWholeFile(WorkImageOf(request.rom), after))
    return Refuse(
        "the module tool's edit or its check of the result failed; " + (chip ? "the chip" : request.out) +
            " is not written",
        json);

  const auto figures = [&](JsonWriter& out) {
    out.String("target", request.target->name).Number("rom", request.rom);
    out.Number("compressed_size", compressed).Space("room", table.*target.spaceField);
    out.Bool("centred", OffersCentring(target, gLoadedPicture.fileName) && request.centre);
  };
  const std::string pictureLine = request.picture + ": " + std::to_string(compressed) + " bytes compressed, room " +
                                  SpaceText(table.*target.spaceField) + "\n";
  if (chip) return WriteToChip(session, request.chip, request.rom, after, pictureLine, figures);
  const RomWritePlan plan = PlanRomWrite(request.rom, before, after, std::string());
  if (!WriteOutputFile(outPath, after, &error)) return Refuse(error, json);
  if (json) {
    JsonWriter out;
    out.BeginObject().Bool("ok", true);
    figures(out);
    out.BeginArray("plan");
    PlanJson(out, plan, request.out);
    out.EndArray().EndObject();
    Print(out.Text() + "\n");
  } else {
    Print(pictureLine + PlanText(plan, request.out) + WrittenText(request.out));
  }
  return kExitSuccess;
}
