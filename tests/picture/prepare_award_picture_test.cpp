// Pictures made by ImageMagick prepared in the form of the module they replace: the module's
// size with the picture centred on black, 16 or 256 colours of 6-bit values with the kept
// entries, cells of two text colours for version 1 with the small logo kept; the bytes read
// back as the prepared picture, and it looks like its source.
#include "picture/prepare_award_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "image_test_files.h"
#include "magick_arguments.h"
#include "picture/decode_picture.h"

namespace {

AwardPicture Replaced(AwardPictureFormat format, int width, int height) {
  AwardPicture replaced;
  replaced.format = format;
  replaced.picture.width = static_cast<uint16_t>(width);
  replaced.picture.height = static_cast<uint16_t>(height);
  replaced.picture.pixels.assign(static_cast<size_t>(width) * height, 0);
  if (format == AwardPictureFormat::kEpaCells) replaced.epaTrailer.assign(kEpaTrailerSize, 0xA5);
  return replaced;
}

RgbPicture Made(const ScratchDir& dir, const std::string& arguments) {
  const std::string path = dir.Path("source.png");
  RunPeer(kConvert + " " + MagickArguments(arguments, path));
  RgbPicture picture;
  std::string error;
  EXPECT_TRUE(ReadPicture(path, &picture, &error)) << error;
  return picture;
}

const uint8_t* ColourAt(const AwardPicture& picture, int x, int y) {
  return picture.picture.palette[picture.picture.pixels[static_cast<size_t>(y) * picture.picture.width + x]];
}

TEST(PrepareAwardPicture, TakesTheFormAndAreaOfTheReplacedModule) {
  ScratchDir dir;
  // Red left, blue right, twice as wide as the logo areas are in proportion: it lies in a
  // band across the middle, black above and below.
  const RgbPicture source = Made(dir, "-size 300x100 xc:red -size 300x100 xc:blue +append PNG24:OUT");
  const struct {
    const char* what;
    AwardPicture replaced;
    int colours;
  } cases[] = {
      {"EPA cells", Replaced(AwardPictureFormat::kEpaCells, 136, 84), 16},
      {"4-bit EPA bitmap", Replaced(AwardPictureFormat::kBitmap4, 136, 84), 16},
      {"8-bit bitmap", Replaced(AwardPictureFormat::kBitmap8, 160, 140), 256},
      {"4-bit full-screen logo", Replaced(AwardPictureFormat::kBitmap4, 640, 480), 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AwardPicture prepared;
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(PrepareAwardPicture(source, c.replaced, true, &prepared, &bytes, &error)) << error;
    const int width = c.replaced.picture.width, height = c.replaced.picture.height;
    EXPECT_EQ(prepared.format, c.replaced.format);
    EXPECT_EQ(prepared.picture.width, width);
    EXPECT_EQ(prepared.picture.height, height);
    EXPECT_EQ(prepared.epaTrailer, c.replaced.epaTrailer);
    EXPECT_LE(prepared.picture.colourCount, c.colours);

    AwardPicture back;
    ASSERT_TRUE(DecodeAwardPicture(bytes.data(), bytes.size(), &back, &error)) << error;
    EXPECT_EQ(back.format, c.replaced.format);
    for (int i = 0; i < prepared.picture.colourCount; ++i)
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(prepared.picture.palette[i][k], WidenColour(NarrowColour(prepared.picture.palette[i][k])));
    if (c.replaced.format != AwardPictureFormat::kEpaCells) {
      const uint8_t black[3] = {0, 0, 0}, white[3] = {255, 255, 255};
      EXPECT_EQ(0, std::memcmp(prepared.picture.palette[0], black, 3));
      EXPECT_EQ(0, std::memcmp(prepared.picture.palette[15], white, 3));
      EXPECT_EQ(prepared.picture.palette[9][2], 255);
    }
    if (c.replaced.format == AwardPictureFormat::kBitmap4) {
      // The BIOS shows entry 6 in another entry's colour: no dot uses it.
      for (uint8_t entry : prepared.picture.pixels) ASSERT_NE(entry, 6);
    }

    const int band = width / 3;  // the picture's height in the area
    const int middle = height / 2;
    const uint8_t* top = ColourAt(prepared, width / 2, (height - band) / 2 - 3);
    const uint8_t* left = ColourAt(prepared, width / 8, middle);
    const uint8_t* right = ColourAt(prepared, width - width / 8, middle);
    EXPECT_EQ(top[0] + top[1] + top[2], 0) << "black above the picture";
    EXPECT_GT(left[0], 150);  // the text screen's red is AAh
    EXPECT_LT(left[2], 100);
    EXPECT_GT(right[2], 150);
    EXPECT_LT(right[0], 100);
  }
}

// The BIOS shows entry 6 of a 16-colour bitmap in another entry's colour: a photo of many
// colours uses the other 15 entries only.
TEST(PrepareAwardPicture, SixteenColourBitmapsLeaveEntrySixUnused) {
  ScratchDir dir;
  const RgbPicture source = Made(dir, "-seed 5 -size 272x168 plasma:orange-teal PNG24:OUT");
  AwardPicture prepared;
  Bytes bytes;
  std::string error;
  ASSERT_TRUE(PrepareAwardPicture(source, Replaced(AwardPictureFormat::kBitmap4, 136, 84), false, &prepared,
                                  &bytes, &error))
      << error;
  std::set<uint8_t> used(prepared.picture.pixels.begin(), prepared.picture.pixels.end());
  EXPECT_EQ(used.count(6), 0u);
  EXPECT_GE(used.size(), 10u) << "the photo's colours spread over the other entries";
}

TEST(PrepareAwardPicture, CellsKeepTwoColoursAndFollowAPhoto) {
  ScratchDir dir;
  const RgbPicture source = Made(dir, "-seed 3 -size 272x168 plasma:yellow-navy PNG24:OUT");
  AwardPicture prepared;
  Bytes bytes;
  std::string error;
  ASSERT_TRUE(PrepareAwardPicture(source, Replaced(AwardPictureFormat::kEpaCells, 136, 84), false, &prepared,
                                  &bytes, &error))
      << error;
  size_t twoColourCells = 0;
  for (int top = 0; top < 84; top += kCellHeight) {
    for (int left = 0; left < 136; left += kCellWidth) {
      std::set<uint8_t> colours;
      for (int y = top; y < top + kCellHeight; ++y)
        for (int x = left; x < left + kCellWidth; ++x) colours.insert(prepared.picture.At(x, y));
      ASSERT_LE(colours.size(), 2u);
      if (colours.size() == 2) {
        EXPECT_LT(*colours.begin(), 8);
      }
      twoColourCells += colours.size() == 2;
    }
  }
  EXPECT_GT(twoColourCells, 10u);  // a plasma is no flat field
  // Against ImageMagick's own scaling of it: text colours are coarse, yet each cell's pair
  // follows the picture.
  const std::string scaled = dir.Path("scaled.rgb");
  RunPeer(kConvert + " " + dir.Path("source.png") + " -resize 136x84 -depth 8 'rgb:" + scaled + "'");
  Bytes mine;
  for (uint8_t index : prepared.picture.pixels) mine.insert(mine.end(), prepared.picture.palette[index],
                                                           prepared.picture.palette[index] + 3);
  EXPECT_LT(MeanAbsoluteError(mine, ReadFile(scaled)), 40.0);
}

}  // namespace
