#include "picture/examine_picture.h"

#include <cstdio>
#include <vector>

#include "files/path_text.h"
#include "image/check_image.h"
#include "picture/decode_picture.h"
#include "picture/picture_texts.h"
#include "picture/prepare_picture.h"
#include "picture_file.h"

namespace text = picture_text;

namespace {

// A file at the output path with the picture's very bytes may be the picture itself, under
// another name or through a link; it is never written over.
bool MayBeThePicture(const std::string& preparedPath, const std::vector<uint8_t>& picture) {
  std::vector<uint8_t> existing;
  std::string ignored;
  return ReadWholeFile(preparedPath, &existing, &ignored) && existing == picture;
}

// The copy in the most colours that fits the room, or the reason none does.
bool PrepareToFit(const std::string& path, const RgbPicture& picture, const PictureRequest& request,
                  PictureOutcome* outcome, std::string* error) {
  FittingGif fitting;
  std::string reason;
  const bool fits = PrepareFittingGif(picture, PrepareOptions{request.target, request.enlarge}, request.fitRoom,
                                      request.fitMeasure, &fitting, &reason);
  outcome->colours = fitting.colours;
  outcome->fitSize = fitting.size;
  if (!reason.empty()) {
    *error = PathError(path, text::kCannotPrepare, reason, text::kFreeMemory);
    return false;
  }
  if (!fits) {
    *error = PathError(path, text::kFitsNoRoom, text::FewestColoursLine(fitting.colours, fitting.size, request.fitRoom),
                       text::kChooseSimpler);
    return false;
  }
  outcome->preparedBytes = std::move(fitting.gif);
  return true;
}

bool Prepare(const std::string& path, const std::vector<uint8_t>& bytes, const PictureRequest& request,
             PictureOutcome* outcome, std::string* error) {
  std::vector<uint8_t>* gif = &outcome->preparedBytes;
  const std::string& out = request.preparedPath;
  if (PictureKindOf(files::PathTail(out).c_str()) != PictureKind::kGif) {
    *error = PathError(out, text::kNameNotGif, "", text::kChooseOutput);
    return false;
  }
  if (MayBeThePicture(out, bytes)) {
    *error = PathError(out, text::kSameAsPicture, "", text::kChooseOutput);
    return false;
  }
  RgbPicture picture;
  std::string reason;
  if (!DecodePicture(bytes.data(), bytes.size(), &picture, &reason)) {
    *error = PathError(path, text::kCannotDecode, reason, text::kChoosePicture);
    return false;
  }
  if (request.fitMeasure) {
    if (!PrepareToFit(path, picture, request, outcome, error)) return false;
  } else {
    const PrepareOptions options{request.target, request.enlarge};
    outcome->colours = options.colours;
    if (!PrepareGif(picture, options, gif, &reason)) {
      *error = PathError(path, text::kCannotPrepare, reason, text::kFreeMemory);
      return false;
    }
  }
  if (!WriteWholeFile(out, *gif, error)) return false;
  const PictureVerdict check = JudgePicture(out, request.target);
  if (!check.takenAsIs) {
    std::remove(out.c_str());
    *error = PathError(out, text::kPreparedRefused, check.line, text::kReportFault);
    return false;
  }
  return true;
}

}  // namespace

bool ExaminePicture(const std::string& path, const PictureRequest& request, PictureOutcome* outcome,
                    std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes, error)) {
    *outcome = PictureOutcome{};
    return false;
  }
  return ExaminePictureBytes(path, bytes, request, outcome, error);
}

bool ExaminePictureBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                         const PictureRequest& request, PictureOutcome* outcome, std::string* error) {
  *outcome = PictureOutcome{};
  outcome->verdict = JudgePicture(path, bytes, request.target);
  if (request.preparedPath.empty()) return true;
  outcome->prepared = Prepare(path, bytes, request, outcome, error);
  if (!outcome->prepared) outcome->preparedBytes.clear();
  return outcome->prepared;
}
