// The quantizer on pictures of known content: few colours come back exactly, a gradient of
// many keeps its ends and its shades, and the palette never outgrows its limit.
#include "picture/quantize_colours.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

namespace {

RgbPicture Make(int width, int height) {
  RgbPicture picture;
  picture.width = width;
  picture.height = height;
  picture.rgb.resize(static_cast<size_t>(width) * height * 3);
  return picture;
}

void Set(RgbPicture& picture, int x, int y, int r, int g, int b) {
  uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
  p[0] = static_cast<uint8_t>(r);
  p[1] = static_cast<uint8_t>(g);
  p[2] = static_cast<uint8_t>(b);
}

const uint8_t* Mapped(const IndexedPicture& indexed, int x, int y) {
  return indexed.palette[indexed.pixels[static_cast<size_t>(y) * indexed.width + x]];
}

// Random pixels of exactly `colours` different colours, every one used.
RgbPicture FewColours(int colours, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> palette;
  std::set<uint32_t> seen;
  while (static_cast<int>(palette.size()) < colours) {
    const uint32_t rgb = random() & 0xFFFFFF;
    if (seen.insert(rgb).second) palette.push_back(rgb);
  }
  RgbPicture picture = Make(100, 80);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const int i = y * picture.width + x;
      const uint32_t rgb = palette[i < colours ? i : random() % colours];
      Set(picture, x, y, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
  return picture;
}

TEST(QuantizeColours, PicturesOfAtMostTheLimitComeBackWithTheSamePixels) {
  const struct {
    int colours;
    int limit;
  } cases[] = {{1, 256}, {2, 256}, {17, 256}, {255, 255}, {256, 256}};
  for (const auto& c : cases) {
    const RgbPicture picture = FewColours(c.colours, static_cast<uint32_t>(c.colours));
    const IndexedPicture indexed = QuantizeColours(picture, c.limit);
    EXPECT_EQ(indexed.colourCount, c.colours);
    ASSERT_EQ(indexed.width, picture.width);
    ASSERT_EQ(indexed.height, picture.height);
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        for (int k = 0; k < 3; ++k) wrong += Mapped(indexed, x, y)[k] != picture.At(x, y)[k];
    EXPECT_EQ(wrong, 0) << c.colours << " colours";
  }
}

// From black-blue to orange across 640 columns, each a colour of its own.
RgbPicture Gradient() {
  RgbPicture picture = Make(640, 96);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      Set(picture, x, y, 255 * x / 639, 200 * x / 639, 64 - 64 * x / 639 + x % 2);
  return picture;
}

TEST(QuantizeColours, AGradientOfManyColoursKeepsItsEndsAndItsShades) {
  const RgbPicture picture = Gradient();
  const IndexedPicture indexed = QuantizeColours(picture, 256);
  EXPECT_LE(indexed.colourCount, 256);
  // The end columns, on average, are the source's to within a level; no pixel there strays
  // further than the neighbouring shades.
  for (int x : {0, picture.width - 1}) {
    for (int k = 0; k < 3; ++k) {
      long sum = 0, source = 0;
      int worst = 0;
      for (int y = 0; y < picture.height; ++y) {
        sum += Mapped(indexed, x, y)[k];
        source += picture.At(x, y)[k];
        worst = std::max(worst, std::abs(Mapped(indexed, x, y)[k] - picture.At(x, y)[k]));
      }
      EXPECT_LE(std::labs(sum - source), picture.height) << "column " << x << " channel " << k;
      EXPECT_LE(worst, 3) << "column " << x << " channel " << k;
    }
  }
  // Across the picture, diffusion keeps every 8x8 block's mean on the source's: no bands.
  double worstBlock = 0;
  for (int by = 0; by < picture.height; by += 8)
    for (int bx = 0; bx < picture.width; bx += 8)
      for (int k = 0; k < 3; ++k) {
        long difference = 0;
        for (int y = by; y < by + 8; ++y)
          for (int x = bx; x < bx + 8; ++x) difference += Mapped(indexed, x, y)[k] - picture.At(x, y)[k];
        worstBlock = std::max(worstBlock, std::abs(difference / 64.0));
      }
  EXPECT_LT(worstBlock, 1.5);
}

TEST(QuantizeColours, ManyColoursAreReducedToTheLimit) {
  std::mt19937 random(3);
  RgbPicture noise = Make(200, 150);
  for (uint8_t& value : noise.rgb) value = static_cast<uint8_t>(random());
  for (int limit : {1, 2, 16, 255, 256}) {
    const IndexedPicture indexed = QuantizeColours(noise, limit);
    EXPECT_GE(indexed.colourCount, 1);
    EXPECT_LE(indexed.colourCount, limit);
    for (uint8_t index : indexed.pixels) ASSERT_LT(index, indexed.colourCount) << limit;
  }
}

}  // namespace
