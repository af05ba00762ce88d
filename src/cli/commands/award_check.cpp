#include "cli/commands/award_check.h"

#include <cstdio>

#include "cli/commands/picture_forms.h"
#include "cli/support/cli_output.h"
#include "cli/support/json_writer.h"
#include "cli/support/rom_files.h"
#include "image/check_image.h"
#include "picture/decode_picture.h"
#include "picture/prepare_award_picture.h"
#include "platform/files.h"
#include "skin/picture_measure.h"

namespace {

constexpr char kNotTaken[] = "The BIOS does not take this picture as it is: ";

// The picture's own bytes as an EPA or AWBM picture; false when they are none.
bool ReadsAsAwardPicture(const std::string& path, AwardPicture* picture) {
  std::vector<uint8_t> bytes;
  std::string ignored;
  return ReadPictureBytes(path, &bytes, &ignored) && DecodeAwardPicture(bytes.data(), bytes.size(), picture, &ignored);
}

bool SameForm(const AwardPicture& a, const AwardPicture& b) {
  return a.format == b.format && a.picture.width == b.picture.width && a.picture.height == b.picture.height;
}

int Told(const std::string& picture, const std::string& line, bool taken, bool json, const std::string& hint) {
  if (json) {
    JsonWriter out;
    out.BeginObject().Bool("ok", taken).Bool("taken_as_is", taken).String("verdict", line).EndObject();
    Print(out.Text() + "\n");
  } else if (taken) {
    Print(picture + ": " + line + "\n");
  }
  if (taken) return kExitSuccess;
  std::fprintf(stderr, "lumora-rom: %s: %s %s\n", picture.c_str(), line.c_str(), hint.c_str());
  return kExitFailure;
}

}  // namespace

int CheckEpaWithoutImage(const std::string& picture, const std::string& picturePath, bool json) {
  AwardPicture own;
  if (ReadsAsAwardPicture(picturePath, &own))
    return Told(picture, "The BIOS takes this picture as it is, as an EPA logo in " + DescribeAwardPicture(own) + ".",
                true, json, "");
  return Told(picture, std::string(kNotTaken) + "an EPA logo is EPA cells or an AWBM bitmap.", false, json,
              "With --prepare OUT.gif --image IMAGE, check makes a copy in the form of IMAGE's EPA logo.");
}

int CheckAwardPicture(const AwardCheckRequest& request, const PictureSlot& slot, const ImageModule& replaced) {
  const bool json = request.json;
  if (!replaced.found) return Refuse(NoModuleLine(request.imageName, slot), json);
  const std::string form = DescribeAwardPicture(replaced.picture);
  AwardPicture own;
  const bool taken = ReadsAsAwardPicture(request.picturePath, &own) && SameForm(own, replaced.picture);
  const std::string verdict =
      taken ? "The BIOS takes this picture as it is, in the form of " + request.imageName + "'s " + slot.what + ": " +
                  form + "."
            : std::string(kNotTaken) + request.imageName + "'s " + slot.what + " is " + form +
                  ", and a picture for it must be in that form.";
  if (request.prepare.empty())
    return Told(request.picture, verdict, taken, json,
                "With --prepare OUT.gif, check makes a copy in that form.");

  if (PictureKindOf(request.preparedPath.c_str()) != PictureKind::kGif)
    return Refuse(request.prepare + ": name a new file *.gif for the prepared picture", json);
  std::string error;
  RgbPicture source;
  if (!ReadPicture(request.picturePath, &source, &error)) return Refuse(error, json);
  AwardPicture prepared;
  std::vector<uint8_t> bytes;
  if (!PrepareAwardPicture(source, replaced.picture, request.enlarge, &prepared, &bytes, &error))
    return Refuse(request.picture + " cannot be prepared: " + error, json);
  // Measured as put measures the module it adds: packed under the work file's name.
  std::string fault;
  const uint32_t compressed = PictureArchiveSize(slot.workFile, bytes, fault);
  if (compressed == 0)
    return Refuse("the prepared module cannot be packed to measure it" + (fault.empty() ? "" : ": " + fault),
                  json);
  if (!WriteOutputFile(request.preparedPath, AwardPictureAsGif(prepared), &error)) return Refuse(error, json);
  const std::string note = OrientationNote(source.width, source.height, replaced.picture.picture.width,
                                           replaced.picture.picture.height, request.enlarge);
  if (json) {
    JsonWriter out;
    out.BeginObject().Bool("ok", true).String("target", slot.name).Bool("taken_as_is", taken);
    out.String("verdict", verdict).String("prepared", request.prepare).String("form", form);
    out.Number("width", prepared.picture.width).Number("height", prepared.picture.height);
    if (!note.empty()) out.String("note", note);
    out.Number("compressed_size", compressed).EndObject();
    Print(out.Text() + "\n");
  } else {
    Print(request.picture + ": " + verdict + "\n" + "Prepared " + request.prepare + " as " + form + ", every dot as " +
          "the BIOS shows it" + (note.empty() ? std::string() : "; " + note) + "\n" +
          "Compressed size: " + std::to_string(compressed) + " bytes\n");
  }
  return kExitSuccess;
}
