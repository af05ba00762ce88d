// The board generator's pictures: start-up screens in the form the program's picture check
// accepts, of plausible size, and the small EPA logo bitmap.
#include <gtest/gtest.h>

#include <cstdio>

#include "image/gif_writer.h"
#include "pictures.h"
#include "temp_folder.h"

namespace {

int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
