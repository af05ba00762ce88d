#include "commands/picture_intake.h"

#include "image/check_image.h"
#include "picture/decode_picture.h"
#include "picture/examine_picture.h"
#include "picture/fit_picture.h"
#include "platform/files.h"
#include "state/program_directory.h"

namespace {

// The archive header names the picture by its full path in at most 230 bytes; the stem is
// cut so that a numbered name in a deep program folder still fits.
constexpr size_t kMaxStem = 60;
constexpr int kMaxNumber = 999;

constexpr char kPrepareQuestion[] =
    " Prepare a copy that it takes? The copy is saved in the folder \"pictures\" beside Lumora; your "
    "file stays as it is.";
constexpr char kScreenQuestion[] =
    "The prepared picture is smaller than the screen. Lay it on a black 640x480 screen, centred, as a "
    "full-screen logo? (No keeps it at its own size, as a skin.)";

std::string StemOf(const std::string& fileName) {
  const size_t slash = fileName.find_last_of("\\/");
  std::string stem = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  const size_t dot = stem.find_last_of('.');
  if (dot != std::string::npos && dot > 0) stem.resize(dot);
  if (stem.size() > kMaxStem) stem.resize(kMaxStem);
  return stem.empty() ? "picture" : stem;
}

bool IsPartsKind(const std::string& path) { return PictureKindOf(path.c_str()) != PictureKind::kUnknown; }

// Whether the prepared picture fills the whole screen, and the user's choice when it does not.
bool ChooseFullScreen(CommandHost& host, const std::string& path, bool* fullScreen) {
  RgbPicture picture;
  std::string error;
  if (!ReadPicture(path, &picture, &error)) {
    host.ShowMessage(error.c_str(), MessageKind::kError);
    return false;
  }
  const PictureSize fitted = FitIntoScreen(picture.width, picture.height, false);
  *fullScreen =
      (fitted.width == kScreenWidth && fitted.height == kScreenHeight) || host.AskYesNo(kScreenQuestion);
  return true;
}

}  // namespace

std::string NewPreparedPicturePath(const std::string& fileName) {
  const std::string directory = ProgramDirectoryPath();
  if (directory.empty()) return std::string();
  const std::string folder = directory + kPicturesFolder;
  if (!MakeFolder(folder.c_str())) return std::string();
  const std::string base = folder + directory.back() + StemOf(fileName);
  for (int number = 1; number <= kMaxNumber; ++number) {
    const std::string path = base + (number == 1 ? "" : " (" + std::to_string(number) + ")") + ".gif";
    if (!FileExists(path.c_str())) return path;
  }
  return std::string();
}

PictureIntake TakeInPicture(CommandHost& host, const std::string& path) {
  PictureIntake intake;
  PictureOutcome outcome;
  std::string error;
  if (!ExaminePicture(path, PictureRequest{}, &outcome, &error)) {
    host.ShowMessage(error.c_str(), MessageKind::kError);
    return intake;
  }
  if (outcome.verdict.takenAsIs) {
    intake.take = true;
    intake.path = path;
    return intake;
  }
  if (!host.AskYesNo((outcome.verdict.line + kPrepareQuestion).c_str())) {
    intake.take = IsPartsKind(path);  // the update's own check will tell the same
    intake.path = path;
    return intake;
  }
  PictureRequest request;
  if (!ChooseFullScreen(host, path, &intake.fullScreen)) return intake;
  request.target = intake.fullScreen ? PictureTarget::kLogo : PictureTarget::kPrism;
  request.preparedPath = NewPreparedPicturePath(path);
  if (request.preparedPath.empty()) {
    host.ShowMessage(
        "The folder \"pictures\" beside Lumora cannot be made or is full. Make room there, or run Lumora "
        "from a folder you can write to.",
        MessageKind::kError);
    return intake;
  }
  if (!ExaminePicture(path, request, &outcome, &error) || !outcome.prepared) {
    host.ShowMessage(error.c_str(), MessageKind::kError);
    return intake;
  }
  intake.take = true;
  intake.path = request.preparedPath;
  return intake;
}
