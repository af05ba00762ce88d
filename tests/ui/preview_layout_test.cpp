// Where the preview draws a picture, and the facts it shows.
#include "ui/preview_layout.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(PreviewFacts("logo.gif", 640, 480, 257, 1234, "none"),
            "logo.gif\r\n640 x 480 pixels, more than 256 colours\r\n1234 bytes compressed\r\nFits: none");
  EXPECT_EQ(PreviewFacts("a.gif", 16, 16, 2, 99, "ROM 1 Prism skin"),
            "a.gif\r\n16 x 16 pixels, 2 colours\r\n99 bytes compressed\r\nFits: ROM 1 Prism skin");
}

}  // namespace
