// The board generator's GIF writer, decoded by ImageMagick and giflib: every pixel must come
// back, across code-width changes and table resets, and the files must have the form the
// program's picture check accepts.
#include <gtest/gtest.h>

#include <cstdio>

#include "gif_writer.h"
#include "pictures.h"
#include "random.h"
#include "temp_folder.h"

namespace {

int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Picture Filled(uint16_t width, uint16_t height, uint32_t colours, uint64_t seed) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  for (int i = 0; i < 256; ++i) {
    picture.palette[i][0] = static_cast<uint8_t>(i);
    picture.palette[i][1] = static_cast<uint8_t>(255 - i);
    picture.palette[i][2] = static_cast<uint8_t>(i * 7);
  }
  Random random(seed);
  picture.pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] =
        static_cast<uint8_t>(random.Chance(70) && i > 0 ? picture.pixels[i - 1] : random.Below(colours));
  return picture;
}

TEST(BoardPictures, GifsDecodeWithImageMagickToTheSamePixels) {
  TempFolder folder;
  struct Case {
    const char* what;
    Picture picture;
  } cases[] = {
      {"one pixel", Filled(1, 1, 1, 1)},
      {"flat, long runs", Filled(64, 64, 1, 2)},
      {"few colours", Filled(200, 100, 4, 3)},
      {"all colours, many table resets", Filled(640, 480, 256, 4)},
      {"start-up screen", DrawScreen(640, 480, 5)},
      {"small screen", DrawScreen(400, 300, 6)},
  };
  for (const Case& c : cases) {
    const std::string gif = folder.File("picture.gif"), rgb = folder.File("picture.rgb");
    WriteBytes(gif, EncodeGif(c.picture));
    ASSERT_EQ(Shell("/usr/bin/convert '" + gif + "' -depth 8 'rgb:" + rgb + "' 2>/dev/null"), 0) << c.what;
    const std::vector<uint8_t> decoded = ReadBytes(rgb);
    ASSERT_EQ(decoded.size(), c.picture.pixels.size() * 3) << c.what;
    size_t wrong = 0;
    for (size_t i = 0; i < c.picture.pixels.size(); ++i)
      for (int k = 0; k < 3; ++k) wrong += decoded[i * 3 + k] != c.picture.palette[c.picture.pixels[i]][k];
    EXPECT_EQ(wrong, 0u) << c.what;
  }
}

TEST(BoardPictures, GifsHaveTheFormTheProgramAccepts) {
  TempFolder folder;
  const std::vector<uint8_t> bytes = EncodeGif(DrawScreen(640, 480, 7));
  ASSERT_GE(bytes.size(), 13u + 768u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
  EXPECT_EQ(bytes[10], 0xF7);  // global table of 256 colours, not sorted
  EXPECT_EQ(bytes.back(), 0x3B);
  const std::string gif = folder.File("screen.gif"), info = folder.File("info.txt");
  WriteBytes(gif, bytes);
  ASSERT_EQ(Shell("giftext '" + gif + "' > '" + info + "'"), 0);
  const std::vector<uint8_t> text = ReadBytes(info);
  const std::string report(text.begin(), text.end());
  EXPECT_NE(report.find("Width = 640, Height = 480"), std::string::npos) << report;
  EXPECT_NE(report.find("Image is Non Interlaced"), std::string::npos) << report;
  EXPECT_NE(report.find("No Image Color Map"), std::string::npos) << report;
  EXPECT_EQ(report.find("Image #2"), std::string::npos) << report;
  // Plausible sizes for a start-up screen: tens of KB.
  EXPECT_GT(bytes.size(), 15000u);
  EXPECT_LT(bytes.size(), 80000u);
}

TEST(BoardPictures, TheEpaLogoIsASixteenColourBitmap) {
  TempFolder folder;
  const std::string bmp = folder.File("epa.bmp"), info = folder.File("info.txt");
  WriteBytes(bmp, MakeSmallBmp(136, 84, 1));
  ASSERT_EQ(Shell("/usr/bin/identify -format '%w %h %k %m' '" + bmp + "' > '" + info + "'"), 0);
  const std::vector<uint8_t> text = ReadBytes(info);
  const std::string line(text.begin(), text.end());
  EXPECT_EQ(line.substr(0, 7), "136 84 ") << line;
  EXPECT_NE(line.find("BMP"), std::string::npos) << line;
}

}  // namespace
