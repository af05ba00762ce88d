#include "picture/quantize_colours.h"

#include <algorithm>

#include "median_cut.h"
#include "nearest_colour.h"

namespace {

// Floyd-Steinberg weights in sixteenths: ahead, behind below, below, ahead below.
constexpr int kAhead = 7;
constexpr int kBehindBelow = 3;
constexpr int kBelow = 5;
constexpr int kAheadBelow = 1;
// Three quarters of each pixel's error is passed on, and a pixel takes at most 24 levels a
// channel of what it is passed: full diffusion adds noise that costs likeness and compresses
// worse, while this keeps the shades of gradients without bands.
constexpr int kPassedOnQuarters = 3;
constexpr int kMaxPassedOn = 24;

// An error in sixteenths to whole steps, to the nearest, halves away from zero.
int Sixteenths(int error) { return error >= 0 ? (error + 8) / 16 : -((8 - error) / 16); }

// Every colour of the picture is in the palette: each pixel takes its own.
void MapExactly(const RgbPicture& picture, const std::vector<ColourCount>& colours, IndexedPicture* indexed) {
  indexed->colourCount = static_cast<int>(colours.size());
  for (size_t i = 0; i < colours.size(); ++i)
    for (int c = 0; c < 3; ++c) indexed->palette[i][c] = static_cast<uint8_t>(colours[i].rgb >> (16 - 8 * c));
  for (size_t i = 0; i < indexed->pixels.size(); ++i) {
    const uint8_t* p = &picture.rgb[i * 3];
    const uint32_t rgb = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    const auto at =
        std::lower_bound(colours.begin(), colours.end(), rgb,
                         [](const ColourCount& colour, uint32_t value) { return colour.rgb < value; });
    indexed->pixels[i] = static_cast<uint8_t>(at - colours.begin());
  }
}

}  // namespace

IndexedPicture Blank(const RgbPicture& picture) {
  IndexedPicture indexed;
  indexed.width = static_cast<uint16_t>(picture.width);
  indexed.height = static_cast<uint16_t>(picture.height);
  indexed.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  return indexed;
}

void MapWithDiffusion(const RgbPicture& picture, IndexedPicture* indexed) {
  NearestColour nearest(indexed->palette, indexed->colourCount);
  const int width = picture.width;
  // Errors in sixteenths for this row and the next, one pixel of margin at each side.
  std::vector<int> current(static_cast<size_t>(width + 2) * 3, 0);
  std::vector<int> next(current.size(), 0);
  for (int y = 0; y < picture.height; ++y) {
    const bool rightwards = y % 2 == 0;
    const int step = rightwards ? 1 : -1;
    for (int i = 0; i < width; ++i) {
      const int x = rightwards ? i : width - 1 - i;
      const uint8_t* source = picture.At(x, y);
      int wanted[3];
      for (int c = 0; c < 3; ++c) {
        const int passed = Sixteenths(current[static_cast<size_t>(x + 1) * 3 + c]);
        const int value = source[c] + std::min(kMaxPassedOn, std::max(-kMaxPassedOn, passed));
        wanted[c] = std::min(255, std::max(0, value));
      }
      const int index = nearest.Find(wanted[0], wanted[1], wanted[2]);
      indexed->At(x, y) = static_cast<uint8_t>(index);
      for (int c = 0; c < 3; ++c) {
        const int error = (wanted[c] - indexed->palette[index][c]) * kPassedOnQuarters / 4;
        current[static_cast<size_t>(x + 1 + step) * 3 + c] += error * kAhead;
        next[static_cast<size_t>(x + 1 - step) * 3 + c] += error * kBehindBelow;
        next[static_cast<size_t>(x + 1) * 3 + c] += error * kBelow;
        next[static_cast<size_t>(x + 1 + step) * 3 + c] += error * kAheadBelow;
      }
    }
    current.swap(next);
    std::fill(next.begin(), next.end(), 0);
  }
}

IndexedPicture QuantizeColours(const RgbPicture& picture, int maxColours) {
  IndexedPicture indexed = Blank(picture);
  const std::vector<ColourCount> colours = CountColours(picture);
  if (static_cast<int>(colours.size()) <= maxColours) {
    MapExactly(picture, colours, &indexed);
  } else {
    indexed.colourCount = ChoosePalette(colours, maxColours, indexed.palette);
    MapWithDiffusion(picture, &indexed);
  }
  if (indexed.colourCount == 0) indexed.colourCount = 1;  // an empty picture still has a table
  return indexed;
}
