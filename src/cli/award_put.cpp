#include "award_put.h"

#include <cstdio>

#include "cli_output.h"
#include "json_writer.h"
#include "modtool/image_edit.h"
#include "modtool/module_types.h"
#include "picture/decode_picture.h"
#include "picture/prepare_award_picture.h"
#include "picture_forms.h"
#include "platform/files.h"
#include "platform/module_tool.h"
#include "platform/tool_switches.h"
#include "rom_files.h"
#include "rom_measure.h"
#include "skin/picture_measure.h"
#include "state/work_files.h"
#include "tool_call.h"
#include "work_folder.h"

const AwardSlot kEpaSlot = {"epa", "EPA logo", modtool::kEpaLogo, ToolSwitch::kReleaseEpa, ToolSwitch::kAddEpa,
                            WorkFiles::kEpaPicture};
const AwardSlot kFullScreenSlot = {"logo", "full-screen logo", modtool::kFullScreenLogo,
                                   ToolSwitch::kReleaseFullScreen, ToolSwitch::kAddFullScreen,
                                   WorkFiles::kFullScreenPicture};

namespace {

bool EndsWithGif(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& ch : end) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return end == ".gif";
}

bool ToolEdits(const char* image, const char* switchText, const char* file) {
  unsigned long status = kToolStatusUnknown;
  return RunToolOnImage(image, switchText, file, &status) != 0 && status == 0;
}

// Why the module tool refuses to release type from image: its run tells only that it failed,
// and its own rules give the reason. Empty when they find none.
std::string ReleaseRefusal(const char* image, uint16_t type) {
  std::vector<uint8_t> bytes;
  std::string reason;
  size_t removed = 0;
  if (!ReadWholeFile(image, bytes) || modtool::ReleaseFromImage(bytes, type, removed, reason)) return "";
  return reason;
}

// The edited image holds the prepared module, byte for byte as it was prepared.
bool HoldsPrepared(const std::vector<uint8_t>& after, const AwardSlot& slot, const std::vector<uint8_t>& bytes) {
  ImageModule written;
  std::string ignored;
  return ReadImageModule(after, slot.type, &written, &ignored) && written.found && written.data == bytes;
}

}  // namespace

std::string NoModuleLine(const std::string& romName, const AwardSlot& slot) {
  char type[8];
  std::snprintf(type, sizeof type, "%04X", static_cast<unsigned>(slot.type));
  return romName + " holds no " + slot.what + " module (type " + type + "h), so the form and size its BIOS shows one in are unknown and none is added; nothing written";
}

int PutAwardPicture(const AwardPutRequest& request, const AwardSlot& slot, const std::vector<uint8_t>& before,
                    const ImageModule& replaced, const PutOutput& to) {
  const bool json = to.json;
  if (!replaced.found) return Refuse(NoModuleLine(request.romName, slot), json);
  if (!replaced.isAwardPicture)
    return Refuse(request.romName + ": its " + slot.what + " module holds neither EPA cells nor an AWBM " +
                      "bitmap, so the form its BIOS takes is unknown; nothing written",
                  json);
  const std::string picturePath = FullPath(request.picture);
  const std::string preparedPath = request.preparedOut.empty() ? std::string() : FullPath(request.preparedOut);
  const bool preparedTaken = (!to.out.empty() && preparedPath == to.outPath) ||
                             (!request.romFile.empty() && preparedPath == FullPath(request.romFile)) ||
                             preparedPath == picturePath;
  if (!preparedPath.empty() && (!EndsWithGif(preparedPath) || preparedTaken))
    return Refuse(request.preparedOut + ": name a new file *.gif for the prepared picture", json);

  std::string error;
  RgbPicture source;
  if (!ReadPicture(picturePath, &source, &error)) return Refuse(error, json);
  AwardPicture prepared;
  std::vector<uint8_t> bytes;
  if (!PrepareAwardPicture(source, replaced.picture, request.enlarge, &prepared, &bytes, &error))
    return Refuse(request.picture + " cannot be prepared: " + error, json);
  const std::string form = DescribeAwardPicture(prepared);
  const std::string note = OrientationNote(source.width, source.height, prepared.picture.width,
                                           prepared.picture.height, request.enlarge);

  WorkFolder work;
  if (!work.Open(&error)) return Refuse(error, json);
  const char* image = WorkFiles::RomImageOf(request.rom);
  if (!StageRomImage(request.rom, before, &error)) return Refuse(error, json);
  if (!WriteWholeFile(slot.workFile, bytes))
    return Refuse("cannot write the prepared module in the work folder; check the temporary folder's free space",
                  json);
  std::string fault;
  const uint32_t compressed = MeasurePictureArchive(slot.workFile, fault);
  if (compressed == 0)
    return Refuse("the prepared module cannot be packed to measure it" + (fault.empty() ? "" : ": " + fault),
                  json);
  if (!ToolEdits(image, slot.releaseSwitch, nullptr)) {
    const std::string reason = ReleaseRefusal(image, slot.type);
    return Refuse("the module tool cannot release the " + std::string(slot.what) +
                      (reason.empty() ? std::string() : ": " + reason) + "; " + to.Name() +
                      " is not written (the image cannot take a new " + slot.what + ")",
                  json);
  }
  const uint32_t room = QueryFreeSpace(image);
  if (room == kFreeSpaceUnknown || compressed > room)
    return Refuse(request.picture + ": prepared as " + form + " it takes " + std::to_string(compressed) +
                      " bytes compressed, the room is " + SpaceText(room) + "; use a simpler picture",
                  json);
  std::vector<uint8_t> after;
  ForgetToolRefusal();
  if (!ToolEdits(image, slot.addSwitch, slot.workFile) || !ToolPassesImage(image) ||
      !ReadWholeFile(image, after) || !HoldsPrepared(after, slot, bytes))
    return Refuse(ToolFailureLine(to.Name()), json);

  std::vector<OutputFile> extra;
  if (!preparedPath.empty()) extra.emplace_back(preparedPath, AwardPictureAsGif(prepared));
  const std::string lines = request.picture + ": prepared as " + form + " like the " + slot.what + " it replaces" +
                            (note.empty() ? std::string() : " (" + note + ")") + ", " +
                            std::to_string(compressed) + " bytes compressed, room " + SpaceText(room) + "\n" +
                            (preparedPath.empty() ? "" : "Prepared picture: " + request.preparedOut + "\n");
  return FinishPut(to, request.rom, before, after, extra, lines, [&](JsonWriter& out) {
    out.String("target", slot.name).Number("rom", request.rom);
    out.String("form", form).Number("width", prepared.picture.width).Number("height", prepared.picture.height);
    if (!note.empty()) out.String("note", note);
    out.Number("compressed_size", compressed).Space("room", room);
    if (!preparedPath.empty()) out.String("prepared", request.preparedOut);
  });
}
