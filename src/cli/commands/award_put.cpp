/*
 * Prepares a picture in the form of the module an image already holds and puts it in that module's
 * place. EditAwardPicture works on a copy of the caller's image: it prepares the picture, measures
 * it packed, releases the old module, compares the size with the room then free, adds the new
 * module and reads it back. The order matters, since the room counts only once the old module is
 * gone. The PutEdit is filled after the last refusal, so a caller gets either a whole edit or an
 * untouched one.
 */
#include "cli/commands/award_put.h"

#include <cstdio>

#include "cli/commands/picture_forms.h"
#include "cli/support/cli_output.h"
#include "cli/support/json_writer.h"
#include "cli/support/rom_files.h"
#include "modtool/module_types.h"
#include "picture/decode_picture.h"
#include "picture/prepare_award_picture.h"
#include "skin/picture_measure.h"
#include "skin/rom_tool.h"

namespace {

// Folds only A to Z, by hand, so the locale plays no part and "LOGO.GIF" passes. The size test
// comes first because for "gif" the start, 3 - 4, would wrap to a huge number and substr would
// throw.
bool EndsWithGif(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& ch : end) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return end == ".gif";
}

// The edited image holds the prepared module, byte for byte as it was prepared.
bool HoldsPrepared(const std::vector<uint8_t>& after, const PictureSlot& slot, const std::vector<uint8_t>& bytes) {
  // An unreadable image, a missing module and differing data all give false; the reader's message
  // is dropped because the caller words its own.
  ImageModule written;
  std::string ignored;
  return ReadImageModule(after, slot.moduleType, &written, &ignored) && written.found && written.data == bytes;
}

}  // namespace

std::string NoModuleLine(const std::string& romName, const PictureSlot& slot) {
  char type[8];
  // Pads to four digits: a type of 0x1A reads "001Ah" in the message.
  std::snprintf(type, sizeof type, "%04X", static_cast<unsigned>(slot.moduleType));
  return romName + " holds no " + slot.what + " module (type " + type + "h), so the form and size its BIOS shows one in are unknown and none is added; nothing written";
}

int EditAwardPicture(const AwardPutRequest& request, const PictureSlot& slot, const std::vector<uint8_t>& before,
                     const ImageModule& replaced, const PutOutput& to, PutEdit* edit) {
  const bool json = to.json;
  if (!replaced.found) return Refuse(NoModuleLine(request.romName, slot), json);
  if (!replaced.isAwardPicture)
    return Refuse(request.romName + ": its " + slot.what + " module holds neither EPA cells nor an AWBM " +
                      "bitmap, so the form its BIOS takes is unknown; nothing written",
                  json);
  const std::string picturePath = FullPath(request.picture);
  // Empty means that no copy was asked for; every later test of preparedPath relies on this.
  const std::string preparedPath = request.preparedOut.empty() ? std::string() : FullPath(request.preparedOut);
  // Compared as full paths, not as typed, so that the copy does not replace the output image, the
  // ROM file or the source picture.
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

  std::string fault;
  // Zero marks a failure here, and fault may still be empty, hence the optional colon in the
  // message.
  const uint32_t compressed = PictureArchiveSize(slot.workFile, bytes, fault);
  if (compressed == 0)
    return Refuse("the prepared module cannot be packed to measure it" + (fault.empty() ? "" : ": " + fault),
                  json);
  DirectRomTool tool;
  // All edits go to this copy; before stays as the caller gave it.
  std::vector<uint8_t> after = before;
  const ToolResult released = tool.Release(after, slot);
  if (!released.ok)
    return Refuse("the module tool cannot release the " + std::string(slot.what) + ": " + released.reason + "; " +
                      to.Name() + " is not written (the image cannot take a new " + slot.what + ")",
                  json);
  const uint32_t room = tool.FreeSpace(after).free;
  // An unknown room is refused rather than compared as a number. An exact fit goes on: 9000 bytes
  // into a room of 9000 pass, 9001 do not.
  if (room == kFreeSpaceUnknown || compressed > room)
    return Refuse(request.picture + ": prepared as " + form + " it takes " + std::to_string(compressed) +
                      " bytes compressed, the room is " + SpaceText(room) + "; use a simpler picture",
                  json);
  // Add, check and read-back share one result, each running only if the one before succeeded, so
  // the reason told is that of the first failure.
  ToolResult added = tool.Add(after, slot, bytes);
  if (added.ok) added = tool.Check(after);
  if (added.ok && !HoldsPrepared(after, slot, bytes))
    added = {false, "the edited image does not hold the " + std::string(slot.what) + " as it was prepared"};
  if (!added.ok) return Refuse(ToolRefusalLine(added.reason, to.Name()), json);

  edit->after = std::move(after);
  if (!preparedPath.empty()) edit->extra.emplace_back(preparedPath, AwardPictureAsGif(prepared));
  edit->lines = request.picture + ": prepared as " + form + " like the " + slot.what + " it replaces" +
                            (note.empty() ? std::string() : " (" + note + ")") + ", " +
                            std::to_string(compressed) + " bytes compressed, room " + SpaceText(room) + "\n" +
                            (preparedPath.empty() ? "" : "Prepared picture: " + request.preparedOut + "\n");
  // Copied out for the closure below, which runs after this function has returned; naming request
  // or slot inside it would capture a copy of the whole object.
  const std::string target = slot.name, preparedOut = preparedPath.empty() ? "" : request.preparedOut;
  const int rom = request.rom, width = prepared.picture.width, height = prepared.picture.height;
  edit->json = [=](JsonWriter& out) {
    out.String("target", target).Number("rom", rom);
    out.String("form", form).Number("width", width).Number("height", height);
    if (!note.empty()) out.String("note", note);
    out.Number("compressed_size", compressed).Space("room", room);
    if (!preparedOut.empty()) out.String("prepared", preparedOut);
  };
  return kExitSuccess;
}
