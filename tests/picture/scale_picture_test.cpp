// The scaler on pictures of known content, in every tree: a plain colour stays exactly itself at
// any size, shrinking takes the mean in linear light of what each dot covers, and growing
// interpolates between the two nearest dots.
#include "picture/scale_picture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

RgbPicture Plain(int width, int height, uint8_t level) {
  RgbPicture picture;
  picture.width = width;
  picture.height = height;
  picture.rgb.assign(static_cast<size_t>(width) * height * 3, level);
  return picture;
}

// The sRGB level of the mean of two levels in linear light.
int LinearMean(int a, int b) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  auto encode = [](double v) { return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055; };
  return static_cast<int>(std::lround(255 * encode((linear(a / 255.0) + linear(b / 255.0)) / 2)));
}

TEST(ScalePicture, APlainColourStaysExactlyItselfAtAnySize) {
  const struct {
    int fromWidth, fromHeight, toWidth, toHeight;
  } sizes[] = {{1920, 1080, 640, 360}, {16, 16, 480, 480}, {7, 5, 3, 2}, {3, 2, 7, 5}, {800, 600, 640, 480}};
  for (int level = 0; level < 256; level += 15) {
    for (const auto& s : sizes) {
      RgbPicture scaled;
      ASSERT_TRUE(ScalePicture(Plain(s.fromWidth, s.fromHeight, static_cast<uint8_t>(level)), s.toWidth,
                               s.toHeight, &scaled));
      ASSERT_EQ(scaled.width, s.toWidth);
      ASSERT_EQ(scaled.height, s.toHeight);
      for (uint8_t value : scaled.rgb) ASSERT_EQ(value, level) << s.fromWidth << " to " << s.toWidth;
    }
  }
}

TEST(ScalePicture, ShrinkingTakesTheLinearMeanAndGrowingInterpolates) {
  // Columns of black and white, halved: each dot the linear mean of one of each.
  RgbPicture stripes = Plain(8, 2, 0);
  for (int x = 1; x < 8; x += 2)
    for (int y = 0; y < 2; ++y)
      for (int c = 0; c < 3; ++c) stripes.rgb[(static_cast<size_t>(y) * 8 + x) * 3 + c] = 255;
  RgbPicture half;
  ASSERT_TRUE(ScalePicture(stripes, 4, 1, &half));
  for (uint8_t value : half.rgb) EXPECT_EQ(value, LinearMean(0, 255));

  // Two dots grown to four: the ends keep their levels, the inner dots lie between.
  RgbPicture pair = Plain(2, 1, 40);
  for (int c = 0; c < 3; ++c) pair.rgb[3 + c] = 200;
  RgbPicture grown;
  ASSERT_TRUE(ScalePicture(pair, 4, 1, &grown));
  EXPECT_EQ(grown.rgb[0], 40);
  EXPECT_EQ(grown.rgb[9], 200);
  EXPECT_GT(grown.rgb[3], 40);
  EXPECT_LT(grown.rgb[3], grown.rgb[6]);
  EXPECT_LT(grown.rgb[6], 200);
}

}  // namespace
