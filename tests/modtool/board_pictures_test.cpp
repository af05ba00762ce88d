// The board generator's pictures: start-up screens in the form the program's picture check
// accepts, of plausible size, and the small EPA logo in the BIOS's cell format.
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

// The colour of the dot at x, y of a version-1 EPA logo: the cell's foreground where its bit
// is set, its background elsewhere.
int EpaDot(const std::vector<uint8_t>& epa, int x, int y) {
  const int columns = epa[0], rows = epa[1];
  const size_t cell = static_cast<size_t>(y / kEpaCellHeight) * columns + x / kEpaCellWidth;
  const uint8_t attribute = epa[2 + cell];
  const uint8_t bits =
      epa[2 + static_cast<size_t>(columns) * rows + cell * kEpaCellHeight + y % kEpaCellHeight];
  return (bits & 0x80 >> (x % kEpaCellWidth)) != 0 ? attribute & 0x0F : attribute >> 4;
}

TEST(BoardPictures, TheEpaLogoIsAVersionOneCellPicture) {
  const std::vector<uint8_t> epa = MakeEpaLogo(17, 6, 1);
  ASSERT_EQ(epa.size(), 2u + 17 * 6 * (1 + kEpaCellHeight));
  EXPECT_EQ(epa[0], 17);
  EXPECT_EQ(epa[1], 6);
  // The leaf's middle is green on black; the band on the right is blue dots on white.
  EXPECT_EQ(EpaDot(epa, 0, 0), 0);
  const int leaf = EpaDot(epa, 136 * 3 / 10, 42);
  EXPECT_TRUE(leaf == 2 || leaf == 10) << leaf;
  int blue = 0, white = 0, other = 0;
  for (int x = 104; x < 136; ++x)
    for (int y = 14; y < 70; ++y) {
      const int dot = EpaDot(epa, x, y);
      ++(dot == 1 ? blue : dot == 15 ? white : other);
    }
  EXPECT_GT(blue, 0);
  EXPECT_GT(white, 0);
  EXPECT_EQ(other, 0);
}

}  // namespace
