// Checks the generated artwork as the program and a real decoder (ImageMagick) see it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "artwork.h"
#include "image_file.h"

namespace artwork {
namespace {

// The tests depend on ImageMagick at these paths. Without it RunCommand returns an empty string,
// and the size checks on decoded pictures fail.
const char* const kConvert = "/usr/bin/convert";
const char* const kIdentify = "/usr/bin/identify";

// Returns what a shell command prints on standard output, binary data included. The exit status is
// dropped, so a failed command shows only through missing or wrong output.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// A file that cannot be opened gives an empty string rather than an error, so callers have to
// check for that.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number, starting from its highest byte: the bytes 00 01 00 00 give 256. A
// position past the end makes s.at throw, which fails the test.
unsigned Le(const std::string& s, size_t at, int bytes) {
  unsigned v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s.at(at + i));
  return v;
}

// A picture decoded by ImageMagick.
struct Decoded {
  int width = 0, height = 0;
  std::string rgb;
  // Three bytes per pixel, row by row from the top. There is no range check, so rgb must hold the
  // complete picture before this is used.
  Rgb at(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {static_cast<uint8_t>(rgb[i]), static_cast<uint8_t>(rgb[i + 1]), static_cast<uint8_t>(rgb[i + 2])};
  }
};

// Runs ImageMagick twice, once for the size and once for raw 8-bit RGB without a header. If
// identify prints nothing, width and height stay 0.
Decoded Decode(const std::string& path) {
  Decoded d;
  std::string size = RunCommand(std::string(kIdentify) + " -format '%w %h' '" + path + "'");
  std::sscanf(size.c_str(), "%d %d", &d.width, &d.height);
  d.rgb = RunCommand(std::string(kConvert) + " '" + path + "' -depth 8 rgb:-");
  return d;
}

// Relative luminance as WCAG defines it: each channel is made linear, then weighted. Black gives 0
// and white 1.
double Luminance(Rgb c) {
  auto lin = [](uint8_t v) {
    double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// WCAG contrast ratio, from 1 for equal luminances to 1.05 / 0.05 = 21 for black against white.
// The order of the arguments does not matter.
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

class ArtworkTest : public ::testing::Test {
 protected:
  // Runs the tool once into each of two new directories, and the suite's tests only read the
  // results. The second set serves just for the comparison between runs. mkdtemp fills in the X's
  // in place, so the templates must be writable arrays.
  static void SetUpTestSuite() {
    char first[] = "/tmp/lumora-artwork.XXXXXX";
    char second[] = "/tmp/lumora-artwork.XXXXXX";
    dir_ = mkdtemp(first);
    again_ = mkdtemp(second);
    ASSERT_EQ(0, std::system((std::string(LUMORA_ARTWORK_TOOL) + " " + dir_).c_str()));
    ASSERT_EQ(0, std::system((std::string(LUMORA_ARTWORK_TOOL) + " " + again_).c_str()));
  }
  static void TearDownTestSuite() { std::system(("rm -rf '" + dir_ + "' '" + again_ + "'").c_str()); }
  static std::string Path(const std::string& name) { return dir_ + "/" + name; }

  static std::string dir_, again_;
};
std::string ArtworkTest::dir_, ArtworkTest::again_;

struct PictureCase {
  const char* name;
  int width, height;
};
const PictureCase kPictures[] = {
    {"skin.bmp", 516, 383},        {"btn_load.bmp", 516, 383},     {"btn_exit.bmp", 516, 383},
    {"btn_bastion.bmp", 516, 383}, {"btn_web.bmp", 516, 383},      {"btn_about.bmp", 516, 383},
    {"btn_update.bmp", 516, 383},  {"about_banner1.bmp", 325, 70}, {"about_banner2.bmp", 322, 49},
};

TEST_F(ArtworkTest, EveryPictureIsA256ColourBmpOfItsSize) {
  for (const PictureCase& p : kPictures) {
    SCOPED_TRACE(p.name);
    std::string file = ReadFile(Path(p.name));
    // A BMP starts with a 14-byte file header and a 40-byte info header, so past this check the
    // fields read below exist.
    ASSERT_GT(file.size(), 54u);
    EXPECT_EQ("BM", file.substr(0, 2));
    EXPECT_EQ(file.size(), Le(file, 2, 4));
    EXPECT_EQ(8u, Le(file, 28, 2));    // bits per pixel
    EXPECT_EQ(0u, Le(file, 30, 4));    // uncompressed
    EXPECT_EQ(256u, Le(file, 46, 4));  // palette entries
    Decoded d = Decode(Path(p.name));
    EXPECT_EQ(p.width, d.width);
    EXPECT_EQ(p.height, d.height);
    EXPECT_EQ(static_cast<size_t>(p.width) * p.height * 3, d.rgb.size());
  }
}

TEST_F(ArtworkTest, SkinIsOneSolidShapeWithMaskOnlyAroundIt) {
  Decoded skin = Decode(Path("skin.bmp"));
  ASSERT_EQ(size_t(kSkinWidth) * kSkinHeight * 3, skin.rgb.size());
  // Flood the mask from the border: every mask pixel must be reached (no holes in the
  // window), and the rest must be one connected body.
  auto flood = [&](int sx, int sy, bool mask, std::vector<char>& seen) {
    // Counts the pixels newly reached from (sx, sy) through shared sides, not corners. A start
    // that is already seen or of the other kind gives 0, so calls sharing one seen array can be
    // added up without counting a pixel twice.
    size_t count = 0;
    // An explicit stack, since recursion over a body of this size could go very deep.
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    while (!stack.empty()) {
      auto [x, y] = stack.back();
      stack.pop_back();
      // Neighbours are pushed unchecked, so points off the canvas must be dropped before seen is
      // indexed.
      if (x < 0 || y < 0 || x >= kSkinWidth || y >= kSkinHeight) continue;
      char& s = seen[static_cast<size_t>(y) * kSkinWidth + x];
      if (s || (skin.at(x, y) == kMask) != mask) continue;
      s = 1;
      ++count;
      stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return count;
  };
  size_t maskTotal = 0;
  for (int y = 0; y < kSkinHeight; ++y)
    for (int x = 0; x < kSkinWidth; ++x) maskTotal += skin.at(x, y) == kMask;
  std::vector<char> seen(size_t(kSkinWidth) * kSkinHeight, 0);
  size_t outside = 0;
  for (int x = 0; x < kSkinWidth; ++x)
    outside += flood(x, 0, true, seen) + flood(x, kSkinHeight - 1, true, seen);
  for (int y = 0; y < kSkinHeight; ++y)
    outside += flood(0, y, true, seen) + flood(kSkinWidth - 1, y, true, seen);
  // A mask pixel enclosed by the window would count in maskTotal but not be reached from the
  // border.
  EXPECT_EQ(maskTotal, outside);
  EXPECT_GT(maskTotal, 0u);
  // The text area's corner is certain to be a window pixel. Reaching every non-mask pixel from it
  // shows that tab and body hang together.
  size_t body = flood(kPanelText.left, kPanelText.top, false, seen);
  EXPECT_EQ(size_t(kSkinWidth) * kSkinHeight - maskTotal, body);
  EXPECT_EQ(kMask, skin.at(0, 0));
  EXPECT_EQ(kMask, skin.at(kSkinWidth - 1, 0));
}

TEST_F(ArtworkTest, PanelAndGaugeLieOnADarkFace) {
  Decoded skin = Decode(Path("skin.bmp"));
  ASSERT_EQ(size_t(kSkinWidth) * kSkinHeight * 3, skin.rgb.size());
  // The light blue has a luminance of about 0.34, so a ratio of 6 allows the face at most about
  // 0.015. Lighter text has more contrast still.
  for (const Box& box : {kPanelText, kGauge})
    for (int y = box.top; y <= box.bottom; ++y)
      for (int x = box.left; x <= box.right; ++x) {
        Rgb p = skin.at(x, y);
        ASSERT_NE(kMask, p) << x << "," << y;
        // Light grey labels, light blue values and white text need a dark face.
        ASSERT_GE(Contrast(Luminance(p), Luminance(Rgb{62, 162, 255})), 6.0) << x << "," << y;
      }
}

TEST_F(ArtworkTest, EachButtonShowsOnlyItsFaceAndTheBottomStrip) {
  Decoded skin = Decode(Path("skin.bmp"));
  for (const ButtonArt& b : kButtons) {
    SCOPED_TRACE(b.fileName);
    Decoded button = Decode(Path(b.fileName));
    ASSERT_EQ(skin.rgb.size(), button.rgb.size());
    for (int y = 0; y < kSkinHeight; ++y)
      for (int x = 0; x < kSkinWidth; ++x) {
        bool shown = b.face.contains(x, y) || kBottomStrip.contains(x, y);
        Rgb p = button.at(x, y);
        if (shown) {
          ASSERT_NE(kMask, p) << x << "," << y;
          ASSERT_EQ(skin.at(x, y), p) << x << "," << y;  // blitting it changes nothing
        } else {
          ASSERT_EQ(kMask, p) << x << "," << y;
        }
      }
  }
}

TEST_F(ArtworkTest, ButtonFacesSuitBlackAndWhiteCaptions) {
  Decoded skin = Decode(Path("skin.bmp"));
  for (const ButtonArt& b : kButtons)
    for (int y = b.face.top + 1; y < b.face.bottom; ++y)
      for (int x = b.face.left + 1; x < b.face.right; ++x) {
        double l = Luminance(skin.at(x, y));
        // Together the two limits leave a narrow range: black text needs a luminance of at least
        // 0.15 (0.20 / 0.05 = 4), white text at most 0.2125 (1.05 / 0.2625 = 4). Check both when
        // changing the gradient in DrawButtonFace.
        ASSERT_GE(Contrast(l, 0.0), 4.0) << b.fileName << " " << x << "," << y;
        ASSERT_GE(Contrast(l, 1.0), 4.0) << b.fileName << " " << x << "," << y;
      }
}

TEST_F(ArtworkTest, IconsHold32And16PixelImages) {
  for (const char* icon : {"app.ico", "board.ico"}) {
    SCOPED_TRACE(icon);
    // identify prints one line per image, so this also fixes their order in the file: the large
    // one first.
    std::string sizes = RunCommand(std::string(kIdentify) + " -format '%wx%h %z\\n' '" + Path(icon) + "'");
    EXPECT_EQ("32x32 8\n16x16 8\n", sizes);
    // The corners are transparent, the centre is not.
    std::string alpha =
        RunCommand(std::string(kConvert) + " '" + Path(icon) + "[0]' -alpha extract -depth 8 gray:-");
    // One byte per pixel of image [0], so index 16 * 32 + 16 below is the pixel (16, 16).
    ASSERT_EQ(32u * 32u, alpha.size());
    EXPECT_EQ(0, static_cast<uint8_t>(alpha[0]));
    EXPECT_EQ(255, static_cast<uint8_t>(alpha[16 * 32 + 16]));
  }
}

TEST_F(ArtworkTest, OutputIsTheSameOnEveryRun) {
  for (const char* name :
       {"skin.bmp", "btn_load.bmp", "btn_exit.bmp", "btn_bastion.bmp", "btn_web.bmp", "btn_about.bmp",
        "btn_update.bmp", "about_banner1.bmp", "about_banner2.bmp", "app.ico", "board.ico"}) {
    std::string a = ReadFile(dir_ + "/" + name), b = ReadFile(again_ + "/" + name);
    // Two missing files would compare equal, so emptiness is ruled out first.
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_TRUE(a == b) << name;
  }
}

TEST(ImageFile, RefusesMoreThan256Colours) {
  Canvas c(257, 1, Rgb{});
  // Makes 257 distinct colours: x = 255 gives {255, 0, 0}, and x = 256 gives {0, 1, 0}.
  for (int x = 0; x < 257; ++x)
    c.set(x, 0, Rgb{static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(x >> 8), 0});
  EXPECT_NE("", WriteBmp8("/dev/null", c));
  // Repeats the colour of x = 0, which leaves exactly 256, the largest number that must still be
  // accepted.
  c.set(256, 0, Rgb{});
  EXPECT_EQ("", WriteBmp8("/dev/null", c));
}

}  // namespace
}  // namespace artwork
