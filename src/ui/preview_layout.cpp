#include "ui/preview_layout.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "image/centre_gif.h"
#include "skin/update_targets.h"
#include "ui/target_choice.h"
#include "ui/ui_texts.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr char kLineBreak[] = "\r\n";

const char* TargetName(int32_t target) {
  switch (target) {
    case kTargetRom1FullScreen:
      return "ROM 1 full-screen logo";
    case kTargetRom1Prism:
      return "ROM 1 Prism skin";
    case kTargetRom1Cadenza:
      return "ROM 1 Cadenza skin";
    case kTargetRom2Prism:
      return "ROM 2 Prism skin";
    case kTargetRom2Cadenza:
      return "ROM 2 Cadenza skin";
    default:
      return nullptr;
  }
}

// The scale (as a fraction num/den) that fits width x height into the area, never above 1.
void FitScale(int width, int height, int areaWidth, int areaHeight, long long* num, long long* den) {
  *num = 1;
  *den = 1;
  if (width <= 0 || height <= 0) return;
  if (static_cast<long long>(width) * areaHeight >= static_cast<long long>(height) * areaWidth) {
    if (width > areaWidth) *num = areaWidth, *den = width;
  } else if (height > areaHeight) {
    *num = areaHeight, *den = height;
  }
}

int Scaled(long long value, long long num, long long den) {
  // Rounded half away from zero, so that negative offsets scale as positive ones do.
  const long long twice = 2 * value * num;
  return static_cast<int>(twice >= 0 ? (twice + den) / (2 * den) : -((-twice + den) / (2 * den)));
}

// The longest head of line (at least one character) that fits in width and ends a list item
// (", "), else one that ends a word, else as many characters as fit.
size_t FittingHead(const std::string& line, int width, const TextWidth& measure) {
  size_t fit = 1;
  while (fit < line.size() && measure(line.substr(0, fit + 1)) <= width) ++fit;
  if (fit == line.size()) return fit;
  const size_t item = line.rfind(", ", fit - 1);
  if (item != std::string::npos) return item + 2;
  const size_t blank = line.rfind(' ', fit);
  return blank != std::string::npos && blank > 0 ? blank + 1 : fit;
}

// line as lines of at most width each; the blanks where it is broken end the earlier line.
void BreakLine(std::string line, int width, const TextWidth& measure, std::vector<std::string>* lines) {
  do {
    const size_t head = measure(line) <= width ? line.size() : FittingHead(line, width, measure);
    std::string piece = line.substr(0, head);
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    lines->push_back(piece);
    line.erase(0, head);
  } while (!line.empty());
}

}  // namespace

PreviewDialogLayout LayOutPreviewDialog(const std::string& facts, int lineHeight, const TextWidth& measure) {
  PreviewDialogLayout layout;
  layout.clientWidth = kPreviewWidth + 2 * kPreviewMargin;
  layout.area = {kPreviewMargin, kPreviewMargin, kPreviewWidth, kPreviewHeight};
  const int rowWidth = layout.clientWidth - 2 * kPreviewMargin;
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = facts.find(kLineBreak, start);
    BreakLine(facts.substr(start, end == std::string::npos ? std::string::npos : end - start), rowWidth,
              measure, &lines);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  for (size_t i = 0; i < lines.size(); ++i) layout.factsText += (i == 0 ? "" : kLineBreak) + lines[i];
  layout.facts = {kPreviewMargin, kPreviewMargin + kPreviewHeight + kPreviewMargin, rowWidth,
                  static_cast<int>(lines.size()) * lineHeight};
  const int buttonTop = layout.facts.top + layout.facts.height + kPreviewMargin;
  int x = layout.clientWidth - kPreviewMargin - kButtonWidth;
  for (PreviewRect& button : layout.buttons) {
    button = {x, buttonTop, kButtonWidth, kButtonHeight};
    x -= kButtonWidth + kPreviewMargin;
  }
  layout.clientHeight = buttonTop + kButtonHeight + kPreviewMargin;
  return layout;
}

PreviewPlacement PlacePreview(int pictureWidth, int pictureHeight, bool fullScreen, bool centred,
                              int areaWidth, int areaHeight) {
  PreviewPlacement placement;
  long long num, den;
  if (fullScreen) {
    FitScale(kScreenWidth, kScreenHeight, areaWidth, areaHeight, &num, &den);
    PreviewRect& screen = placement.screen;
    screen.width = Scaled(kScreenWidth, num, den);
    screen.height = Scaled(kScreenHeight, num, den);
    screen.left = (areaWidth - screen.width) / 2;
    screen.top = (areaHeight - screen.height) / 2;
    const long x = centred ? CentringShiftX(pictureWidth) : 0;
    const long y = centred ? CentringShiftY(pictureHeight) : 0;
    placement.picture = {screen.left + Scaled(x, num, den), screen.top + Scaled(y, num, den),
                         Scaled(pictureWidth, num, den), Scaled(pictureHeight, num, den)};
    return placement;
  }
  FitScale(pictureWidth, pictureHeight, areaWidth, areaHeight, &num, &den);
  PreviewRect& picture = placement.picture;
  picture.width = std::max(1, Scaled(pictureWidth, num, den));
  picture.height = std::max(1, Scaled(pictureHeight, num, den));
  picture.left = (areaWidth - picture.width) / 2;
  picture.top = (areaHeight - picture.height) / 2;
  return placement;
}

int CountColours(const uint8_t* rgb, size_t pixels, int limit) {
  std::unordered_set<uint32_t> seen;
  for (size_t i = 0; i < pixels && static_cast<int>(seen.size()) <= limit; ++i)
    seen.insert(static_cast<uint32_t>(rgb[3 * i]) << 16 | static_cast<uint32_t>(rgb[3 * i + 1]) << 8 |
                rgb[3 * i + 2]);
  return static_cast<int>(seen.size());
}

std::vector<TargetRoom> OfferedRooms(const BoardFeatures& features, const SpaceTable& table) {
  const TargetChoice choice = DecideTargetChoice(features, table);
  std::vector<TargetRoom> rooms;
  for (int i = 0; i < kTargetButtonCount; ++i) {
    const UpdateTarget* target = FindUpdateTarget(kTargetButtons[i].target);
    const char* name = TargetName(kTargetButtons[i].target);
    if (choice.enabled[i] && target && name) rooms.push_back({name, table.*target->spaceField()});
  }
  return rooms;
}

std::string FittingTargets(const BoardFeatures& features, const SpaceTable& table, uint32_t compressedSize) {
  const TargetChoice choice = DecideTargetChoice(features, table);
  std::string fits;
  for (int i = 0; i < kTargetButtonCount; ++i) {
    const UpdateTarget* target = FindUpdateTarget(kTargetButtons[i].target);
    const char* name = TargetName(kTargetButtons[i].target);
    if (!choice.enabled[i] || !target || !name || !PictureFits(table, *target, compressedSize)) continue;
    if (!fits.empty()) fits += ", ";
    fits += name;
  }
  return fits.empty() ? "none" : fits;
}

std::string TargetRooms(const BoardFeatures& features, const SpaceTable& table) {
  std::string text;
  for (const TargetRoom& target : OfferedRooms(features, table))
    text += (text.empty() ? "" : ", ") + target.name + " " +
            (target.room == kFreeSpaceUnknown ? std::string(kUnknownText) : std::to_string(target.room) + " bytes");
  return text.empty() ? "none" : text;
}

std::string PreviewFacts(const std::string& fileName, int width, int height, int colours,
                         uint32_t compressedSize, const std::string& fits, const std::string& rooms) {
  const std::string colourText =
      colours > 256 ? "more than 256 colours" : std::to_string(colours) + " colours";
  return fileName + "\r\n" + std::to_string(width) + " x " + std::to_string(height) + " pixels, " +
         colourText + "\r\n" + std::to_string(compressedSize) + " bytes compressed\r\nFits: " + fits +
         "\r\nRoom: " + rooms;
}
