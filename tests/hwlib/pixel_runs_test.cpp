#include "pixel_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const uint32_t kMask = 0xFCFEFC;

// A picture from text: '.' is the mask colour, 'a' and 'b' two others.
std::vector<uint32_t> Picture(const std::vector<std::string>& rows) {
  std::vector<uint32_t> pixels;
  for (const std::string& row : rows)
    for (char c : row) pixels.push_back(c == '.' ? kMask : c == 'a' ? 0x102030 : 0xFCFEFB);
  return pixels;
}

// The runs drawn back as text: '#' inside a run.
std::vector<std::string> Draw(const std::vector<hwsim::PixelRect>& runs, int width, int height) {
  std::vector<std::string> rows(height, std::string(width, ' '));
  for (const hwsim::PixelRect& r : runs) {
    EXPECT_EQ(r.bottom, r.top + 1);
    for (int x = r.left; x < r.right; ++x) {
      EXPECT_EQ(rows[r.top][x], ' ') << "runs overlap";
      rows[r.top][x] = '#';
    }
  }
  return rows;
}

TEST(PixelRuns, OneRectanglePerRunOfChosenPixels) {
  const std::vector<std::string> rows = {"..aa..", "abab.a", "......", "aaaaaa"};
  const std::vector<uint32_t> pixels = Picture(rows);
  const hwsim::ColourRange mask = {kMask, kMask};
  const hwsim::PixelRect all = {0, 0, 6, 4};
  std::vector<hwsim::PixelRect> outside = hwsim::PixelRuns(pixels.data(), 6, 4, all, mask, false);
  EXPECT_EQ(outside.size(), 4u);
  EXPECT_EQ(Draw(outside, 6, 4), (std::vector<std::string>{"  ##  ", "#### #", "      ", "######"}));
  std::vector<hwsim::PixelRect> inside = hwsim::PixelRuns(pixels.data(), 6, 4, all, mask, true);
  EXPECT_EQ(Draw(inside, 6, 4), (std::vector<std::string>{"##  ##", "    # ", "######", "      "}));
}

TEST(PixelRuns, AreaIsClippedToThePicture) {
  const std::vector<uint32_t> pixels = Picture({"aaaa", "aaaa", "aaaa"});
  const hwsim::ColourRange mask = {kMask, kMask};
  std::vector<hwsim::PixelRect> runs = hwsim::PixelRuns(pixels.data(), 4, 3, {1, 1, 99, 99}, mask, false);
  EXPECT_EQ(Draw(runs, 4, 3), (std::vector<std::string>{"    ", " ###", " ###"}));
  EXPECT_TRUE(hwsim::PixelRuns(pixels.data(), 4, 3, {-5, -5, 0, 3}, mask, false).empty());
}

TEST(PixelRuns, ColourRangeIsPerChannelWhicheverWayItIsGiven) {
  const std::vector<uint32_t> pixels = Picture({"a.b"});
  for (const hwsim::ColourRange& range :
       {hwsim::ColourRange{0xFCFEFB, 0xFCFEFC}, hwsim::ColourRange{0xFCFEFC, 0xFCFEFB}}) {
    std::vector<hwsim::PixelRect> runs = hwsim::PixelRuns(pixels.data(), 3, 1, {0, 0, 3, 1}, range, false);
    EXPECT_EQ(Draw(runs, 3, 1), (std::vector<std::string>{"#  "}));
  }
  EXPECT_TRUE(hwsim::ColourRange({0x000000, 0xFFFFFF}).Contains(0x123456));
  EXPECT_FALSE(hwsim::ColourRange({0x100000, 0x1000FF}).Contains(0x110000));
}

}  // namespace
