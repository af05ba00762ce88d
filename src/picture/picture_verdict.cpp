#include "picture/picture_verdict.h"

#include <vector>

#include "files/path_text.h"
#include "image/check_image.h"
#include "picture/decode_picture.h"
#include "picture/picture_texts.h"
#include "picture_file.h"

namespace {

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  const size_t begin = text.find_first_not_of(' ');
  const size_t end = text.find_last_not_of(' ');
  return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// The line for the user; smallPrism: taken, but a Prism skin that does not fill the screen.
PictureVerdict VerdictOf(const ImageVerdict& check, bool smallPrism) {
  PictureVerdict verdict;
  verdict.takenAsIs = check.accepted;
  if (verdict.takenAsIs) {
    verdict.line = smallPrism ? picture_text::kPrismNotFullScreen : picture_text::kTakenAsIs;
  } else {
    const std::string reason = check.message ? OneLine(check.message) : picture_text::kRefusedWithoutReason;
    verdict.line = picture_text::kNotTakenAsIs + reason;
  }
  return verdict;
}

bool IsPrismGif(PictureTarget target, const std::string& name) {
  return target == PictureTarget::kPrism && PictureKindOf(name.c_str()) == PictureKind::kGif;
}

}  // namespace

bool DecodedBitmapSize(const std::vector<uint8_t>& bytes, int* width, int* height) {
  std::string ignored;
  RgbPicture picture;
  if (PictureFormatOf(bytes.data(), bytes.size()) != PictureFormat::kBmp ||
      !DecodePicture(bytes.data(), bytes.size(), &picture, &ignored)) {
    return false;
  }
  *width = picture.width;
  *height = picture.height;
  return true;
}

bool DecodedBitmapSize(const char* path, int* width, int* height) {
  std::vector<uint8_t> bytes;
  std::string ignored;
  return ReadWholeFile(path, &bytes, &ignored) && DecodedBitmapSize(bytes, width, height);
}

PictureVerdict JudgePicture(const std::string& path, PictureTarget target) {
  const std::string name = files::PathTail(path);
  const ImageVerdict check = CheckPicture(path.c_str(), name.c_str(), [&path](int* width, int* height) {
    return DecodedBitmapSize(path.c_str(), width, height);
  });
  return VerdictOf(check, check.accepted && IsPrismGif(target, name) && !IsFullScreenSize(path.c_str()));
}

PictureVerdict JudgePicture(const std::string& path, const std::vector<uint8_t>& bytes,
                            PictureTarget target) {
  const std::string name = files::PathTail(path);
  const ImageVerdict check = CheckPictureBytes(bytes, name.c_str(), [&bytes](int* width, int* height) {
    return DecodedBitmapSize(bytes, width, height);
  });
  return VerdictOf(check, check.accepted && IsPrismGif(target, name) && !IsFullScreenSize(bytes));
}
