// Reading pictures of every kind that ImageMagick writes, against ImageMagick's own reading
// of the same files; and the refusals of what is no picture or too large a one.
#include "picture/decode_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "image_test_files.h"
#include "magick_arguments.h"
#include "picture/picture_texts.h"

namespace {

struct DecodeCase {
  const char* what;
  const char* file;
  const char* make;  // ImageMagick arguments that write OUT
  double bound;      // mean absolute error a channel against ImageMagick's reading
};

// Photo-like content with sharp edges, so that lost rows, channels or palette entries show.
const char kScene[] = "-size 120x90 plasma:wheat-navy -seed 4 -fill red -draw 'circle 40,40 40,60'";

double MeanError(const RgbPicture& picture, const Bytes& reference) {
  EXPECT_EQ(picture.rgb.size(), reference.size());
  return MeanAbsoluteError(picture.rgb, reference);
}

TEST(DecodePicture, ReadsWhatImageMagickWritesAsImageMagickReadsIt) {
  const std::string scene = kScene;
  const DecodeCase cases[] = {
      {"PNG with alpha", "a.png",
       "-size 120x90 gradient:red-blue ( -size 120x90 gradient: -rotate 90 ) "
       "-resize 120x90! -compose CopyOpacity -composite PNG32:OUT",
       0.5},
      {"16-bit grey PNG", "g.png", "-size 64x48 gradient: -depth 16 PNG48:OUT", 0.5},
      {"baseline JPEG", "b.jpg", "SCENE -quality 90 OUT", 1.5},
      {"progressive JPEG", "p.jpg", "SCENE -quality 90 -interlace JPEG OUT", 1.5},
      {"24-bit BMP", "t.bmp", "SCENE -type TrueColor BMP3:OUT", 0},
      {"32-bit BMP with alpha", "t32.bmp", "SCENE -alpha set -channel A -evaluate set 50% +channel BMP:OUT",
       0.5},
      {"16-bit BMP", "s16.bmp", "SCENE -define bmp:subtype=RGB565 BMP:OUT", 0},
      {"1-bit BMP", "m.bmp", "SCENE -monochrome BMP3:OUT", 0},
      {"8-bit BMP", "i8.bmp", "SCENE -colors 200 -type Palette BMP3:OUT", 0},
      {"RLE8 BMP", "r8.bmp", "SCENE -colors 60 -type Palette -compress RLE BMP3:OUT", 0},
      {"top-down BMP", "td.bmp", "SCENE -flip -type TrueColor -define bmp:top-down=true BMP3:OUT", 0},
      {"GIF87a", "o.gif", "SCENE -colors 64 GIF87:OUT", 0},
      {"interlaced GIF", "i.gif", "SCENE -colors 128 -interlace GIF OUT", 0},
      {"several frames, local tables", "f.gif",
       "( SCENE -colors 32 ) ( -size 120x90 plasma:green-yellow -colors 32 ) ( -size 120x90 xc:pink ) OUT",
       0},
  };
  ScratchDir dir;
  for (const DecodeCase& c : cases) {
    std::string make = c.make;
    for (size_t at; (at = make.find("SCENE")) != std::string::npos;) make.replace(at, 5, scene);
    const std::string file = dir.Path(c.file), rgb = dir.Path("reference.rgb");
    RunPeer(kConvert + " " + MagickArguments(make, file));
    // The first frame, laid on black as the BIOS's screen is.
    RunPeer(kConvert + " '" + file + "[0]' -background black -alpha remove -alpha off -depth 8 'rgb:" + rgb +
            "'");
    RgbPicture picture;
    std::string error;
    ASSERT_TRUE(ReadPicture(file, &picture, &error)) << c.what << ": " << error;
    EXPECT_LE(MeanError(picture, ReadFile(rgb)), c.bound) << c.what;
  }
}

// An RLE4 bitmap by hand, as ImageMagick does not write one: runs, literals with and without
// padding, a jump, an early end of line and an early end of the bitmap.
TEST(DecodePicture, Rle4BitmapsReadAsImageMagickReadsThem) {
  const Bytes runs = {
      6,  0x12,                       // 1 2 1 2 1 2
      0,  3,    0x34, 0x50,           // literal 3 4 5
      1,  0x60,                       // 6
      0,  0,                          // end of line
      2,  0x21,                       // 2 1
      0,  5,    0x34, 0x56, 0x70, 0,  // literal 3 4 5 6 7, padded to a word
      3,  0x88,                       // 8 8 8
      0,  0,                          // end of line
      0,  2,    3,    1,              // jump 3 right, 1 up
      4,  0xFF,                       // 15 15 15 15
      0,  0,                          // end of line, early: the rest of the row stays index 0
      10, 0x77,                       // 7 x10
      0,  1,                          // end of bitmap: the top row stays index 0
  };
  Bytes bmp = {'B', 'M'};
  auto put = [&bmp](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  const uint32_t offset = 14 + 40 + 16 * 4;
  put(offset + static_cast<uint32_t>(runs.size()), 4);
  put(0, 4);
  put(offset, 4);
  put(40, 4);
  put(10, 4);  // width
  put(5, 4);   // height, bottom-up
  put(1, 2);
  put(4, 2);
  put(2, 4);  // RLE4
  put(static_cast<uint32_t>(runs.size()), 4);
  put(2835, 4);
  put(2835, 4);
  put(16, 4);
  put(0, 4);
  for (int i = 0; i < 16; ++i) put(static_cast<uint32_t>(i * 16 | (255 - i * 16) << 8 | (i * 5) << 16), 4);
  bmp.insert(bmp.end(), runs.begin(), runs.end());

  ScratchDir dir;
  const std::string file = dir.Path("rle4.bmp"), rgb = dir.Path("reference.rgb");
  WriteFile(file, bmp);
  RunPeer(kConvert + " '" + file + "' -depth 8 'rgb:" + rgb + "'");
  RgbPicture picture;
  std::string error;
  ASSERT_TRUE(ReadPicture(file, &picture, &error)) << error;
  EXPECT_EQ(picture.width, 10);
  EXPECT_EQ(picture.height, 5);
  EXPECT_EQ(MeanError(picture, ReadFile(rgb)), 0);
}

TEST(DecodePicture, WhatIsNoPictureOrTooLargeIsRefusedWithAReason) {
  // A PNG whose header alone claims 8000 x 6000 pixels: refused before any is decoded.
  Bytes huge = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0,
                0x1F, 0x40, 0,   0,   0x17, 0x70, 8,    2,    0, 0, 0, 0,  0,   0,   0,   0,   0};
  const struct {
    const char* what;
    Bytes bytes;
    std::string reason;  // empty: the decoder's own
  } cases[] = {
      {"empty", {}, picture_text::kUnknownFormat},
      {"text", {'h', 'e', 'l', 'l', 'o'}, picture_text::kUnknownFormat},
      {"too many pixels", huge, picture_text::kTooManyPixels},
      {"a PNG cut short", Bytes(huge.begin(), huge.begin() + 20), ""},
      {"a BMP header alone", {'B', 'M', 0, 0, 0, 0}, ""},
      {"a BMP of no rows",
       [] {
         Bytes bmp(62, 0);
         bmp[0] = 'B', bmp[1] = 'M', bmp[10] = 62, bmp[14] = 40, bmp[18] = 24, bmp[26] = 1, bmp[28] = 1;
         return bmp;
       }(),
       picture_text::kNoPictureInside},
      {"a BMP far shorter than the rows it declares",
       [] {
         Bytes bmp(70, 0);
         bmp[0] = 'B', bmp[1] = 'M', bmp[10] = 62, bmp[14] = 40, bmp[18] = 24, bmp[23] = 0x10, bmp[26] = 1,
         bmp[28] = 1;
         return bmp;
       }(),
       picture_text::kBmpPixelsPastEnd},
      {"an RLE8 BMP of depth 24",
       [] {
         Bytes bmp(54, 0);
         bmp[0] = 'B', bmp[1] = 'M', bmp[10] = 54, bmp[14] = 40, bmp[18] = 4, bmp[22] = 4, bmp[28] = 24,
         bmp[30] = 1;
         return bmp;
       }(),
       picture_text::kRleBmpForm},
  };
  for (const auto& c : cases) {
    RgbPicture picture;
    std::string error;
    EXPECT_FALSE(DecodePicture(c.bytes.data(), c.bytes.size(), &picture, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    if (!c.reason.empty()) {
      EXPECT_EQ(error, c.reason) << c.what;
    }
  }
  RgbPicture picture;
  std::string error;
  EXPECT_FALSE(ReadPicture("/nonexistent/picture.png", &picture, &error));
  EXPECT_NE(error.find("/nonexistent/picture.png cannot be opened"), std::string::npos) << error;
  EXPECT_NE(error.find(picture_text::kChooseReadable), std::string::npos) << error;
}

// The decoder would write a table of more than 256 codes past the end of its own; such a
// table, in a real JPEG made by ImageMagick, is refused before the decoder sees it.
TEST(DecodePicture, AJpegTableOfMoreThan256CodesIsRefused) {
  ScratchDir dir;
  const std::string file = dir.Path("photo.jpg");
  RunPeer(kConvert + " -seed 1 -size 64x48 plasma: -interlace JPEG '" + file + "'");
  Bytes jpeg = ReadFile(file);
  RgbPicture picture;
  std::string error;
  ASSERT_TRUE(DecodePicture(jpeg.data(), jpeg.size(), &picture, &error)) << error;
  size_t tables = 0;
  for (size_t i = 2; i + 1 < jpeg.size() && !tables; ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC4) tables = i;
  ASSERT_NE(tables, 0u);
  jpeg[tables + 5 + 14] = 0xFF;  // codes of length 15 and 16 in the first table
  jpeg[tables + 5 + 15] = 0xFF;
  EXPECT_FALSE(DecodePicture(jpeg.data(), jpeg.size(), &picture, &error));
  EXPECT_EQ(error, picture_text::kJpegTables);
}

}  // namespace
