// The one GIF writer, decoded by ImageMagick: every pixel comes back across code-width changes
// and table resets, with tables of every size, and on a larger screen at its place; the files
// pass the program's own picture check.
#include "image/gif_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>

#include "image/check_image.h"
#include "image_test_files.h"
#include "recording_host.h"

namespace {

// Builds a repeatable picture: the same seed gives the same pixels. All 256 palette entries are
// filled whatever colourCount says, and the first channel makes each one different, so a wrong
// index shows up as a wrong colour.
IndexedPicture Filled(uint16_t width, uint16_t height, int colours, uint32_t seed) {
  IndexedPicture picture;
  picture.width = width;
  picture.height = height;
  picture.colourCount = colours;
  for (int i = 0; i < 256; ++i) {
    picture.palette[i][0] = static_cast<uint8_t>(i);
    picture.palette[i][1] = static_cast<uint8_t>(255 - i);
    picture.palette[i][2] = static_cast<uint8_t>(i * 7);
  }
  std::mt19937 random(seed);
  picture.pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    // About 70 times in 100 a pixel copies the one before it, which gives the LZW coder runs to
    // match; the test on i keeps the first pixel from reading before the start.
    const bool repeat = i > 0 && random() % 100 < 70;
    picture.pixels[i] = static_cast<uint8_t>(repeat ? picture.pixels[i - 1] : random() % colours);
  }
  return picture;
}

struct WriterCase {
  const char* what;
  IndexedPicture picture;
  GifPlacement placement;
};

TEST(GifWriter, ImageMagickDecodesEveryPixelAndTheCheckAcceptsTheFile) {
  ScratchDir dir;
  GifPlacement centred;
  centred.screenWidth = 640;
  centred.screenHeight = 480;
  // Centres a 16 by 16 picture: (640 - 16) / 2 = 312 and (480 - 16) / 2 = 232.
  centred.left = 312;
  centred.top = 232;
  const WriterCase cases[] = {
      {"one pixel", Filled(1, 1, 1, 1), {}},
      {"two colours", Filled(33, 17, 2, 2), {}},
      {"five colours, table of eight", Filled(100, 50, 5, 3), {}},
      {"flat, long runs", Filled(64, 64, 1, 4), {}},
      {"all colours, many table resets", Filled(640, 480, 256, 5), {}},
      {"small image centred on a full screen", Filled(16, 16, 16, 6), centred},
  };
  for (const WriterCase& c : cases) {
    const std::string gif = dir.Path("picture.gif"), rgb = dir.Path("picture.rgb");
    WriteFile(gif, EncodeGif(c.picture, c.placement));
    std::istringstream geometry(RunPeer(kIdentify + " -format '%W %H %w %h %X %Y' '" + gif + "'"));
    int screenWidth, screenHeight, width, height, left, top;
    geometry >> screenWidth >> screenHeight >> width >> height >> left >> top;
    // A zero screen size stands for the picture's own size, as in the 33 by 17 case.
    EXPECT_EQ(screenWidth, c.placement.screenWidth ? c.placement.screenWidth : c.picture.width) << c.what;
    EXPECT_EQ(screenHeight, c.placement.screenHeight ? c.placement.screenHeight : c.picture.height) << c.what;
    EXPECT_EQ(width, c.picture.width) << c.what;
    EXPECT_EQ(height, c.picture.height) << c.what;
    EXPECT_EQ(left, c.placement.left) << c.what;
    EXPECT_EQ(top, c.placement.top) << c.what;

    // +repage drops the screen size and offset, so the raw RGB output holds the picture's pixels
    // alone, three bytes each.
    RunPeer(kConvert + " '" + gif + "' +repage -depth 8 'rgb:" + rgb + "'");
    const Bytes decoded = ReadFile(rgb);
    // A mismatch has to stop the test here, because the loop below indexes decoded by the expected
    // pixel count.
    ASSERT_EQ(decoded.size(), c.picture.pixels.size() * 3) << c.what;
    size_t wrong = 0;
    for (size_t i = 0; i < c.picture.pixels.size(); ++i)
      for (int k = 0; k < 3; ++k) wrong += decoded[i * 3 + k] != c.picture.palette[c.picture.pixels[i]][k];
    EXPECT_EQ(wrong, 0u) << c.what;

    RecordingHost host;
    EXPECT_EQ(host.Check(gif.c_str(), "picture.gif"), 1) << c.what;
  }
}

TEST(GifWriter, ColourTableIsTheSmallestPowerOfTwoThatHoldsTheColours) {
  const struct {
    int colours;
    int packed;
  } cases[] = {{1, 0xF0}, {2, 0xF0}, {3, 0xF1}, {16, 0xF3}, {17, 0xF4}, {255, 0xF7}, {256, 0xF7}};
  for (const auto& c : cases) {
    const Bytes bytes = EncodeGif(Filled(4, 4, c.colours, 7));
    ASSERT_GT(bytes.size(), 13u);
    EXPECT_EQ(bytes[10], c.packed) << c.colours << " colours";
    // The code size follows 13 bytes of header and screen, the table, and a 10-byte image
    // descriptor. For 17 colours the low bits are 4, so the table has 2 << 4 = 32 entries and the
    // byte sits at 13 + 96 + 10 = 119 with value 5. One or two colours would give 1, which is
    // raised to 2.
    EXPECT_EQ(bytes[13 + 3 * (2 << (c.packed & 7)) + 10], std::max(2, (c.packed & 7) + 1))
        << "LZW minimum code size for " << c.colours << " colours";
  }
}

}  // namespace
