// Where the preview draws a picture, and the facts it shows.
#include "ui/preview_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Placement {
  const char* what;
  int width, height;
  bool fullScreen, centred;
  int areaWidth, areaHeight;
  PreviewRect screen, picture;
};

bool Same(const PreviewRect& a, const PreviewRect& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST(PreviewLayout, LogosLieOnTheScaledBlackScreenWhereCentringPutsThem_SkinsKeepTheirOwnSize) {
  const Placement cases[] = {
      {"full-screen GIF at its own size", 640, 480, true, true, 640, 480, {0, 0, 640, 480}, {0, 0, 640, 480}},
      {"small GIF centred", 200, 100, true, true, 640, 480, {0, 0, 640, 480}, {220, 190, 200, 100}},
      {"small BMP stays at the top left",
       200,
       100,
       true,
       false,
       640,
       480,
       {0, 0, 640, 480},
       {0, 0, 200, 100}},
      {"screen halved in a smaller area",
       200,
       100,
       true,
       true,
       320,
       240,
       {0, 0, 320, 240},
       {110, 95, 100, 50}},
      {"screen in a wide area", 640, 480, true, true, 800, 480, {80, 0, 640, 480}, {80, 0, 640, 480}},
      {"a GIF wider than the screen runs off its left",
       800,
       480,
       true,
       true,
       640,
       480,
       {0, 0, 640, 480},
       {-80, 0, 800, 480}},
      {"a skin at its own size, centred", 400, 300, false, false, 640, 480, {}, {120, 90, 400, 300}},
      {"a large skin scaled down", 1280, 480, false, false, 640, 480, {}, {0, 120, 640, 240}},
      {"a tall skin scaled down", 100, 960, false, false, 640, 480, {}, {295, 0, 50, 480}},
  };
  for (const Placement& c : cases) {
    const PreviewPlacement place =
        PlacePreview(c.width, c.height, c.fullScreen, c.centred, c.areaWidth, c.areaHeight);
    EXPECT_TRUE(Same(place.screen, c.screen))
        << c.what << ": screen " << place.screen.left << "," << place.screen.top << " " << place.screen.width
        << "x" << place.screen.height;
    EXPECT_TRUE(Same(place.picture, c.picture))
        << c.what << ": picture " << place.picture.left << "," << place.picture.top << " "
        << place.picture.width << "x" << place.picture.height;
  }
}

TEST(PreviewLayout, ColoursAreCountedUpToOneMoreThanTheLimit) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 300; ++i)
    rgb.insert(rgb.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 7});
  EXPECT_EQ(CountColours(rgb.data(), 300, 256), 257);
  EXPECT_EQ(CountColours(rgb.data(), 10, 256), 10);
  const std::vector<uint8_t> same(3 * 50, 9);
  EXPECT_EQ(CountColours(same.data(), 50, 256), 1);
}

TEST(PreviewLayout, TheFactsNameTheOfferedTargetsWithRoomForThePicture) {
  BoardFeatures features = {};
  features.fullScreenLogo = 1;
  features.prismSkin = 1;
  features.cadenzaSkin = 1;
  features.dualRomUsable = 1;
  SpaceTable table = {};
  table.dualBiosMode = 2;
  table.rom1FullScreen = 5000;
  table.rom1Prism = 3000;
  table.rom1Cadenza = 1000;
  table.rom2Prism = kFreeSpaceUnknown;  // an unknown room never blocks
  table.rom2Cadenza = 2999;
  table.rom2FullScreen = 100000;  // never offered
  EXPECT_EQ(FittingTargets(features, table, 3000),
            "ROM 1 Prism skin, ROM 2 Prism skin, ROM 1 full-screen logo");
  EXPECT_EQ(
      FittingTargets(features, table, 1000),
      "ROM 1 Prism skin, ROM 1 Cadenza skin, ROM 2 Prism skin, ROM 2 Cadenza skin, ROM 1 full-screen logo");
  table.rom2Prism = 0;
  EXPECT_EQ(FittingTargets(features, table, 6000), "none");
  table.rom2Prism = kFreeSpaceUnknown;
  EXPECT_EQ(TargetRooms(features, table),
            "ROM 1 Prism skin 3000 bytes, ROM 1 Cadenza skin 1000 bytes, ROM 2 Prism skin Unknown, ROM 2 Cadenza "
            "skin 2999 bytes, ROM 1 full-screen logo 5000 bytes");
  EXPECT_EQ(TargetRooms(BoardFeatures{}, table), "none");
  EXPECT_EQ(PreviewFacts("logo.gif", 640, 480, 257, 1234, "none", "ROM 1 Prism skin 1000 bytes"),
            "logo.gif\r\n640 x 480 pixels, more than 256 colours\r\n1234 bytes compressed\r\nFits: none\r\n"
            "Room: ROM 1 Prism skin 1000 bytes");
  EXPECT_EQ(PreviewFacts("a.gif", 16, 16, 2, 99, "ROM 1 Prism skin", "none"),
            "a.gif\r\n16 x 16 pixels, 2 colours\r\n99 bytes compressed\r\nFits: ROM 1 Prism skin\r\nRoom: none");
}

// A face wider than the dialog's: 7 pixels a character, 15 a line.
int SevenEach(const std::string& text) { return static_cast<int>(text.size()) * 7; }
constexpr int kLineHeight = 15;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\r' && c != '\n') out += c;
  return out;
}

bool Overlap(const PreviewRect& a, const PreviewRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

TEST(PreviewLayout, EveryLineOfTheFactsShowsWholeAndNoneRunsUnderAButton) {
  BoardFeatures features = {};
  features.fullScreenLogo = features.prismSkin = features.cadenzaSkin = features.dualRomUsable = 1;
  SpaceTable table = {};
  table.dualBiosMode = 2;
  table.rom1FullScreen = table.rom1Prism = table.rom1Cadenza = table.rom2Prism = table.rom2Cadenza = 100000;
  const std::string longestFits = FittingTargets(features, table, 1);
  ASSERT_GT(SevenEach("Fits: " + longestFits), kPreviewWidth) << "the case must need a break";
  const std::string longName(120, 'n');  // no blank to break at
  const std::string cases[] = {
      PreviewFacts("logo.gif", 640, 480, 257, 1234, longestFits, "none"),
      PreviewFacts(longName + ".gif", 16, 16, 2, 99, longestFits, TargetRooms(features, table)),
      PreviewFacts("a.gif", 16, 16, 2, 99, "none", TargetRooms(features, table)),
  };
  for (const std::string& facts : cases) {
    const PreviewDialogLayout layout = LayOutPreviewDialog(facts, kLineHeight, SevenEach);
    const std::vector<std::string> lines = Lines(layout.factsText);
    EXPECT_EQ(WithoutBlanks(layout.factsText), WithoutBlanks(facts)) << "a character is lost: " << facts;
    EXPECT_GE(layout.facts.height, static_cast<int>(lines.size()) * kLineHeight) << layout.factsText;
    for (const std::string& line : lines) EXPECT_LE(SevenEach(line), layout.facts.width) << line;
    EXPECT_GE(layout.facts.top, layout.area.top + layout.area.height) << "the facts lie on the picture";
    EXPECT_LE(layout.facts.left + layout.facts.width, layout.clientWidth);
    for (const PreviewRect& button : layout.buttons) {
      EXPECT_FALSE(Overlap(layout.facts, button)) << "the facts run under a button: " << layout.factsText;
      EXPECT_GE(button.left, 0);
      EXPECT_LE(button.top + button.height, layout.clientHeight);
      EXPECT_LE(button.left + button.width, layout.clientWidth);
    }
  }
  // A list of targets is broken after a comma, never inside a target's name.
  const std::vector<std::string> lines =
      Lines(LayOutPreviewDialog(cases[0], kLineHeight, SevenEach).factsText);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], "Room: none");
  EXPECT_EQ(lines[3].back(), ',') << lines[3];
  EXPECT_EQ(lines[3] + " " + lines[4], "Fits: " + longestFits);
  // A name without a blank wider than the row is broken within, every character kept: two lines
  // of it, two of the targets it fits and three of their rooms.
  EXPECT_EQ(Lines(LayOutPreviewDialog(cases[1], kLineHeight, SevenEach).factsText).size(), 9u);
}

}  // namespace
