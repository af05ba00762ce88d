#include "commands/picture_intake.h"

#include <algorithm>
#include <unordered_set>

#include "image/check_image.h"
#include "lzh/fatal_error.h"
#include "picture/decode_picture.h"
#include "picture/examine_picture.h"
#include "picture/fit_picture.h"
#include "platform/files.h"
#include "skin/picture_measure.h"
#include "state/program_directory.h"

namespace {

// The archive header names the picture by its full path in at most 230 bytes; the stem is
// cut so that a numbered name in a deep program folder still fits.
constexpr size_t kMaxStem = 60;
constexpr int kMaxNumber = 999;

constexpr char kPrepareQuestion[] =
    " Prepare a copy that it takes? The copy is saved in the folder \"pictures\" beside Lumora; your "
    "file stays as it is.";
// Follows the check's own word that only GIF and BMP files are taken.
constexpr char kPrepareGifQuestion[] =
    " The BIOS takes GIF and BMP pictures, so Lumora can prepare a GIF copy of this one that it takes. "
    "Prepare it? The copy is saved in the folder \"pictures\" beside Lumora; your file stays as it is.";
constexpr char kManyColoursLine[] =
    "The BIOS takes this BMP as it is, but it has more than 256 colours, which a 256-colour screen "
    "may show wrongly.";
constexpr char kManyColoursQuestion[] =
    " Prepare a 256-colour copy? The copy is saved in the folder \"pictures\" beside Lumora; your file "
    "stays as it is. (No keeps the BMP as it is.)";
constexpr int kBiosColours = 256;
constexpr char kScreenQuestion[] =
    "The prepared picture is smaller than the screen. Lay it on a black 640x480 screen, centred, as a "
    "full-screen logo? (No keeps it at its own size, as a skin.)";

std::string RoomsText(const std::vector<TargetRoom>& rooms) {
  std::string text;
  for (const TargetRoom& target : rooms)
    text += (text.empty() ? "" : ", ") + target.name + " " + std::to_string(target.room) + " bytes";
  return text;
}

std::string FittingNames(const std::vector<TargetRoom>& rooms, uint32_t size) {
  std::string text;
  for (const TargetRoom& target : rooms)
    if (size <= target.room) text += (text.empty() ? "" : ", ") + target.name;
  return text;
}

// The largest room, when every room is known and the prepared copy is larger than all of them.
bool FitsNoTarget(const std::vector<TargetRoom>& rooms, uint32_t size, uint32_t* largest) {
  if (rooms.empty()) return false;
  *largest = 0;
  for (const TargetRoom& target : rooms) {
    if (target.room == kFreeSpaceUnknown) return false;  // an unknown room never blocks
    *largest = std::max(*largest, target.room);
  }
  return size > *largest;
}

// A copy that fits no target: offered in the most colours that fit the largest room, written over
// the prepared copy when the user wants it. False when the copy could not be made again.
bool OfferFewerColours(CommandHost& host, const std::string& path, const std::vector<uint8_t>& bytes,
                       const std::vector<TargetRoom>& rooms, const RgbPicture& picture, PictureRequest request,
                       PictureOutcome* outcome, std::string* error) {
  std::string fault;  // the encoder's, when its memory cannot be had: the window program ends then
  const uint32_t size = PictureArchiveSize(request.preparedPath.c_str(), outcome->preparedBytes, fault);
  if (!fault.empty()) lzh::FatalError(fault.c_str());
  uint32_t largest = 0;
  if (!FitsNoTarget(rooms, size, &largest)) return true;
  const std::string stored = request.preparedPath;
  request.fitRoom = largest;
  request.fitMeasure = [stored](const std::vector<uint8_t>& gif) {
    std::string fault;
    const uint32_t size = PictureArchiveSize(stored.c_str(), gif, fault);
    if (!fault.empty()) lzh::FatalError(fault.c_str());
    return size;
  };
  const std::string tooLarge = "The prepared copy in " + std::to_string(outcome->colours) + " colours takes " +
                               std::to_string(size) + " bytes compressed, more than the room of any target (" +
                               RoomsText(rooms) + ").";
  FittingGif fewer;
  std::string reason;
  if (!PrepareFittingGif(picture, PrepareOptions{request.target, request.enlarge}, largest, request.fitMeasure,
                         &fewer, &reason)) {
    if (reason.empty())
      host.ShowMessage((tooLarge + " Even in " + std::to_string(fewer.colours) + " colours it takes " +
                        std::to_string(fewer.size) + " bytes. It is loaded as it is; choose a simpler picture, "
                        "or free room in the ROM.")
                           .c_str(),
                       MessageKind::kWarning);
    return true;
  }
  const std::string question = tooLarge + " A copy in " + std::to_string(fewer.colours) + " colours takes " +
                               std::to_string(fewer.size) + " bytes and fits " + FittingNames(rooms, fewer.size) +
                               ". Use the " + std::to_string(fewer.colours) + "-colour copy? (No keeps the " +
                               std::to_string(outcome->colours) + "-colour copy.)";
  if (!host.AskYesNo(question.c_str())) return true;
  return ExaminePictureBytes(path, bytes, request, outcome, error) && outcome->prepared;
}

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
bool ChooseFullScreen(CommandHost& host, const RgbPicture& picture) {
  const PictureSize fitted = FitIntoScreen(picture.width, picture.height, false);
  return (fitted.width == kScreenWidth && fitted.height == kScreenHeight) || host.AskYesNo(kScreenQuestion);
}

bool HasMoreColoursThanTheBios(const RgbPicture& picture) {
  std::unordered_set<uint32_t> seen;
  for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
    seen.insert(static_cast<uint32_t>(picture.rgb[i]) << 16 | static_cast<uint32_t>(picture.rgb[i + 1]) << 8 |
                picture.rgb[i + 2]);
    if (seen.size() > static_cast<size_t>(kBiosColours)) return true;
  }
  return false;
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

PictureIntake TakeInPicture(CommandHost& host, const std::string& path, const std::vector<TargetRoom>& rooms) {
  PictureIntake intake;
  PictureOutcome outcome;
  std::string error;
  std::vector<uint8_t> bytes;  // the one reading of the chosen file
  if (!ReadPictureBytes(path, &bytes, &error) ||
      !ExaminePictureBytes(path, bytes, PictureRequest{}, &outcome, &error)) {
    host.ShowMessage(error.c_str(), MessageKind::kError);
    return intake;
  }
  // A copy is offered only of what the decoder reads: the user is never asked in vain.
  RgbPicture picture;
  const bool readable = DecodePictureOf(path, bytes, &picture, &error);
  const bool manyColours = outcome.verdict.takenAsIs && readable &&
                           PictureKindOf(path.c_str()) == PictureKind::kBmp && HasMoreColoursThanTheBios(picture);
  if (outcome.verdict.takenAsIs && !manyColours) {
    intake.take = true;
    intake.path = path;
    intake.bytes.swap(bytes);
    return intake;
  }
  if (!readable) {
    host.ShowMessage((outcome.verdict.line + "\n\n" + error).c_str(), MessageKind::kError);
    return intake;
  }
  const std::string question = manyColours           ? std::string(kManyColoursLine) + kManyColoursQuestion
                               : IsPartsKind(path) ? outcome.verdict.line + kPrepareQuestion
                                                   : outcome.verdict.line + kPrepareGifQuestion;
  if (!host.AskYesNo(question.c_str())) {
    // Kept as it is: the update's own check tells the same as the verdict.
    intake.take = manyColours || IsPartsKind(path);
    intake.path = path;
    if (intake.take) intake.bytes.swap(bytes);
    return intake;
  }
  PictureRequest request;
  intake.fullScreen = ChooseFullScreen(host, picture);
  request.target = intake.fullScreen ? PictureTarget::kLogo : PictureTarget::kPrism;
  request.preparedPath = NewPreparedPicturePath(path);
  if (request.preparedPath.empty()) {
    host.ShowMessage(
        "The folder \"pictures\" beside Lumora cannot be made or is full. Make room there, or run Lumora "
        "from a folder you can write to.",
        MessageKind::kError);
    return intake;
  }
  if (!ExaminePictureBytes(path, bytes, request, &outcome, &error) || !outcome.prepared ||
      !OfferFewerColours(host, path, bytes, rooms, picture, request, &outcome, &error)) {
    host.ShowMessage(error.c_str(), MessageKind::kError);
    return intake;
  }
  intake.take = true;
  intake.path = request.preparedPath;
  intake.bytes.swap(outcome.preparedBytes);
  return intake;
}
