#include "picture/prepare_award_picture.h"

#include <cstring>

#include "median_cut.h"
#include "picture/fit_picture.h"
#include "picture/picture_texts.h"
#include "picture/quantize_colours.h"
#include "picture/scale_picture.h"

namespace {

// The kept entries as 6-bit values: black, grey 20h, blue 3Fh, white.
constexpr uint8_t kKeptColours[][3] = {{0, 0, 0}, {0x20, 0x20, 0x20}, {0, 0, 0x3F}, {0x3F, 0x3F, 0x3F}};
constexpr int kTextColourCount = 16;
constexpr int kBackgroundColours = 8;

// The fitted picture in the middle of a black area of the given size.
RgbPicture OnBlack(const RgbPicture& fitted, int width, int height) {
  RgbPicture area;
  area.width = width;
  area.height = height;
  area.rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
  const int left = (width - fitted.width) / 2, top = (height - fitted.height) / 2;
  for (int y = 0; y < fitted.height; ++y)
    std::memcpy(&area.rgb[(static_cast<size_t>(top + y) * width + static_cast<size_t>(left)) * 3], fitted.At(0, y),
                static_cast<size_t>(fitted.width) * 3);
  return area;
}

bool IsKept(int entry) {
  for (int kept : kKeptEntries)
    if (kept == entry) return true;
  return false;
}

// On the 16-colour boards the BIOS shows entry 6 in another entry's colour (the VGA attribute
// controller's default map sends 6 to colour register 14h), its own logos too: no dot uses it,
// so the prepared picture shows what the BIOS shows. It stays black.
constexpr int kUnshownEntry = 6;

// The kept entries where they belong and the picture's own colours, at the precision the
// BIOS's palette has, in the others; the dots then diffused onto them.
IndexedPicture ToBitmapColours(const RgbPicture& area, int colours) {
  IndexedPicture indexed = Blank(area);
  const int keptCount = static_cast<int>(sizeof kKeptEntries / sizeof kKeptEntries[0]);
  const bool skipUnshown = colours == 16;
  uint8_t chosen[256][3] = {};
  const int found = ChoosePalette(CountColours(area), colours - keptCount - (skipUnshown ? 1 : 0), chosen);
  indexed.colourCount = colours;
  int next = 0, kept = 0;
  for (int entry = 0; entry < colours; ++entry) {
    const bool unshown = skipUnshown && entry == kUnshownEntry;
    for (int c = 0; c < 3; ++c) {
      const uint8_t value = unshown        ? 0
                            : IsKept(entry) ? WidenColour(kKeptColours[kept][c])
                            : next < found  ? WidenColour(NarrowColour(chosen[next][c]))
                                            : 0;
      indexed.palette[entry][c] = value;
    }
    if (IsKept(entry)) ++kept;
    else if (!unshown) ++next;
  }
  if (!skipUnshown) {
    MapWithDiffusion(area, &indexed);
    return indexed;
  }
  // Diffused onto the other 15 entries, then numbered as in the full palette.
  IndexedPicture shown = indexed;
  shown.colourCount = colours - 1;
  std::memmove(shown.palette[kUnshownEntry], shown.palette[kUnshownEntry + 1],
               sizeof shown.palette[0] * static_cast<size_t>(colours - 1 - kUnshownEntry));
  MapWithDiffusion(area, &shown);
  for (size_t i = 0; i < indexed.pixels.size(); ++i)
    indexed.pixels[i] = static_cast<uint8_t>(shown.pixels[i] + (shown.pixels[i] >= kUnshownEntry ? 1 : 0));
  return indexed;
}

int Distance(const uint8_t* rgb, const uint8_t* colour) {
  int sum = 0;
  for (int c = 0; c < 3; ++c) sum += (rgb[c] - colour[c]) * (rgb[c] - colour[c]);
  return sum;
}

// Each cell in the pair of text colours (a background among the first 8, any foreground)
// whose nearer colour leaves the least squared error over the cell's dots.
IndexedPicture ToTextCells(const RgbPicture& area) {
  IndexedPicture indexed = Blank(area);
  indexed.colourCount = kTextColourCount;
  std::memcpy(indexed.palette, kTextColours, sizeof kTextColours);
  for (int top = 0; top < area.height; top += kCellHeight) {
    for (int left = 0; left < area.width; left += kCellWidth) {
      int distances[kCellWidth * kCellHeight][kTextColourCount];
      for (int dot = 0; dot < kCellWidth * kCellHeight; ++dot)
        for (int colour = 0; colour < kTextColourCount; ++colour)
          distances[dot][colour] =
              Distance(area.At(left + dot % kCellWidth, top + dot / kCellWidth), kTextColours[colour]);
      long long best = -1;
      int bestBackground = 0, bestForeground = 0;
      for (int background = 0; background < kBackgroundColours; ++background) {
        for (int foreground = 0; foreground < kTextColourCount; ++foreground) {
          long long error = 0;
          for (int dot = 0; dot < kCellWidth * kCellHeight; ++dot)
            error += distances[dot][background] < distances[dot][foreground] ? distances[dot][background]
                                                                             : distances[dot][foreground];
          if (best < 0 || error < best) {
            best = error;
            bestBackground = background;
            bestForeground = foreground;
          }
        }
      }
      for (int dot = 0; dot < kCellWidth * kCellHeight; ++dot)
        indexed.At(left + dot % kCellWidth, top + dot / kCellWidth) = static_cast<uint8_t>(
            distances[dot][bestForeground] < distances[dot][bestBackground] ? bestForeground : bestBackground);
    }
  }
  return indexed;
}

bool ReadsBackAs(const std::vector<uint8_t>& bytes, const AwardPicture& prepared) {
  AwardPicture back;
  std::string ignored;
  if (!DecodeAwardPicture(bytes.data(), bytes.size(), &back, &ignored) || back.format != prepared.format ||
      back.picture.width != prepared.picture.width || back.picture.height != prepared.picture.height ||
      back.epaTrailer != prepared.epaTrailer)
    return false;
  for (size_t i = 0; i < back.picture.pixels.size(); ++i)
    if (std::memcmp(back.picture.palette[back.picture.pixels[i]],
                    prepared.picture.palette[prepared.picture.pixels[i]], 3) != 0)
      return false;
  return true;
}

}  // namespace

bool PrepareAwardPicture(const RgbPicture& picture, const AwardPicture& replaced, bool enlarge,
                         AwardPicture* prepared, std::vector<uint8_t>* bytes, std::string* error) {
  const int width = replaced.picture.width, height = replaced.picture.height;
  const PictureSize size = FitIntoArea(picture.width, picture.height, {width, height}, enlarge);
  RgbPicture fitted;
  if (!ScalePicture(picture, size.width, size.height, &fitted)) {
    *error = picture_text::kOutOfMemory;
    return false;
  }
  const RgbPicture area = OnBlack(fitted, width, height);
  prepared->format = replaced.format;
  prepared->epaTrailer = replaced.epaTrailer;
  switch (replaced.format) {
    case AwardPictureFormat::kEpaCells: prepared->picture = ToTextCells(area); break;
    case AwardPictureFormat::kBitmap4: prepared->picture = ToBitmapColours(area, 16); break;
    case AwardPictureFormat::kBitmap8: prepared->picture = ToBitmapColours(area, 256); break;
  }
  std::string reason;
  if (!EncodeAwardPicture(*prepared, bytes, &reason) || !ReadsBackAs(*bytes, *prepared)) {
    *error = picture_text::kAwardPictureUnreadable;
    return false;
  }
  return true;
}
