// The BIOS's own picture formats: the EPA and full-screen logo modules of real BIOS images
// decode to the pictures they show (their pixels' digests recorded from an independent
// decoding that was looked at), write back byte for byte, and come out through the GIF writer
// as ImageMagick reads them; made pictures of every form survive a round trip; pictures a
// format cannot hold are refused.
#include "image/award_picture.h"

#include <gtest/gtest.h>

#include "image_test_files.h"
#include "lzh/member_decoder.h"

namespace {

const std::string kRealBios = std::string(REAL_BIOS_DIR) + "/machines/";

uint32_t DigestOfPixels(const IndexedPicture& picture) {
  uint32_t hash = 0x811C9DC5u;  // FNV-1a over the pixels' red, green and blue bytes
  for (uint8_t index : picture.pixels)
    for (int c = 0; c < 3; ++c) hash = (hash ^ picture.palette[index][c]) * 0x01000193u;
  return hash;
}

struct RealModule {
  const char* image;
  uint32_t offset;  // of the member's header
  AwardPictureFormat format;
  int width, height;
  uint32_t digest;
};

const RealModule kRealModules[] = {
    {"p55t2p4/0207_j2.bin", 0x172DD, AwardPictureFormat::kEpaCells, 136, 84, 0x8AFDA7C1},
    {"atc6310bxii/6310s102.bin", 0x21934, AwardPictureFormat::kEpaCells, 136, 84, 0xD67D6CF0},
    {"4dps/4DPS172G.BIN", 0x11656, AwardPictureFormat::kEpaCells, 136, 28, 0x0B059D4B},
    {"4dps/4DPS172G.BIN", 0x11F51, AwardPictureFormat::kEpaCells, 136, 28, 0x0B059D4B},
    {"686bx/6BX.F2a", 0x72F7, AwardPictureFormat::kBitmap4, 136, 84, 0x927F23FD},
    {"ax6bc/ax6bc220.bin", 0xEC60, AwardPictureFormat::kBitmap4, 136, 48, 0x3A8DFE65},
    {"5ax/6Z5KKG09.bin", 0x19F6D, AwardPictureFormat::kBitmap4, 160, 140, 0x553F77EC},
    {"vei8/QHW1001.BIN", 0xA00B, AwardPictureFormat::kBitmap4, 640, 479, 0xB0B25478},
    {"ms6119/ms6119.331", 0xB932, AwardPictureFormat::kBitmap4, 640, 480, 0xC25B286F},
};

Bytes ModuleData(const RealModule& module) {
  const Bytes image = ReadFile(kRealBios + module.image);
  Bytes data;
  std::string error;
  EXPECT_LT(module.offset, image.size()) << module.image;
  if (module.offset >= image.size()) return data;
  EXPECT_TRUE(lzh::DecodeLh5Member(image.data() + module.offset, image.size() - module.offset, data, error))
      << module.image << ": " << error;
  return data;
}

// The picture as ImageMagick reads it from the GIF writer's file, as RGB bytes.
Bytes ThroughImageMagick(const ScratchDir& dir, const IndexedPicture& picture) {
  const std::string gif = dir.Path("module.gif"), rgb = dir.Path("module.rgb");
  WriteFile(gif, EncodeGif(picture));
  RunPeer(kConvert + " '" + gif + "' +repage -depth 8 'rgb:" + rgb + "'");
  return ReadFile(rgb);
}

TEST(AwardPicture, RealModulesDecodeToTheirPicturesAndWriteBackTheSame) {
  ScratchDir dir;
  for (const RealModule& module : kRealModules) {
    SCOPED_TRACE(module.image);
    const Bytes data = ModuleData(module);
    AwardPicture picture;
    std::string error;
    ASSERT_TRUE(DecodeAwardPicture(data.data(), data.size(), &picture, &error)) << error;
    EXPECT_EQ(picture.format, module.format);
    EXPECT_EQ(picture.picture.width, module.width);
    EXPECT_EQ(picture.picture.height, module.height);
    EXPECT_EQ(DigestOfPixels(picture.picture), module.digest);

    Bytes written;
    ASSERT_TRUE(EncodeAwardPicture(picture, &written, &error)) << error;
    AwardPicture again;
    ASSERT_TRUE(DecodeAwardPicture(written.data(), written.size(), &again, &error)) << error;
    EXPECT_EQ(again.picture.pixels, picture.picture.pixels);
    EXPECT_EQ(DigestOfPixels(again.picture), module.digest);
    if (module.format == AwardPictureFormat::kEpaCells) {
      EXPECT_EQ(again.epaTrailer.size(), kEpaTrailerSize);  // a one-colour cell's attribute may differ
    } else {
      EXPECT_EQ(written, data);
    }

    const Bytes seen = ThroughImageMagick(dir, picture.picture);
    ASSERT_EQ(seen.size(), picture.picture.pixels.size() * 3);
    size_t wrong = 0;
    for (size_t i = 0; i < picture.picture.pixels.size(); ++i)
      for (int c = 0; c < 3; ++c) wrong += seen[i * 3 + c] != picture.picture.palette[picture.picture.pixels[i]][c];
    EXPECT_EQ(wrong, 0u);
  }
}

AwardPicture Made(AwardPictureFormat format, int width, int height, int colours) {
  AwardPicture made;
  made.format = format;
  IndexedPicture& picture = made.picture;
  picture.width = static_cast<uint16_t>(width);
  picture.height = static_cast<uint16_t>(height);
  picture.colourCount = colours;
  for (int i = 0; i < colours; ++i)
    for (int c = 0; c < 3; ++c)
      picture.palette[i][c] = format == AwardPictureFormat::kEpaCells ? kTextColours[i][c]
                                                                      : WidenColour(static_cast<uint8_t>((i * 7 + c * 20) & 63));
  picture.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Cells of two colours, one of them a background among the first 8.
      const int cell = x / kCellWidth + y / kCellHeight;
      const int colour = format == AwardPictureFormat::kEpaCells ? ((x + y) % 3 ? cell % 8 : 8 + cell % 8)
                                                                 : (x * 5 + y * 3) % colours;
      picture.At(x, y) = static_cast<uint8_t>(colour);
    }
  if (format == AwardPictureFormat::kEpaCells) made.epaTrailer.assign(kEpaTrailerSize, 0x5A);
  return made;
}

TEST(AwardPicture, EveryFormRoundTrips) {
  const struct {
    const char* what;
    AwardPicture picture;
    size_t size;
  } cases[] = {
      {"4-bit, width not whole bytes", Made(AwardPictureFormat::kBitmap4, 13, 5, 16), 8 + 2 * 4 * 5 + 52},
      {"4-bit, few colours", Made(AwardPictureFormat::kBitmap4, 136, 84, 3), 8 + 136 * 84 / 2 + 52},
      {"8-bit", Made(AwardPictureFormat::kBitmap8, 33, 7, 256), 8 + 33 * 7 + 4 + 768},
      {"cells with the small logo", Made(AwardPictureFormat::kEpaCells, 136, 84, 16), 2 + 102 * 15 + 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(EncodeAwardPicture(c.picture, &bytes, &error)) << error;
    EXPECT_EQ(bytes.size(), c.size);
    AwardPictureFormat format;
    ASSERT_TRUE(AwardPictureFormatOf(bytes.data(), bytes.size(), &format));
    EXPECT_EQ(format, c.picture.format);
    AwardPicture back;
    ASSERT_TRUE(DecodeAwardPicture(bytes.data(), bytes.size(), &back, &error)) << error;
    EXPECT_EQ(back.picture.pixels, c.picture.picture.pixels);
    for (int i = 0; i < c.picture.picture.colourCount; ++i)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(back.picture.palette[i][k], c.picture.picture.palette[i][k]) << i;
    EXPECT_EQ(back.epaTrailer, c.picture.epaTrailer);
  }
}

TEST(AwardPicture, PicturesAFormCannotHoldAreRefused) {
  AwardPicture threeColours = Made(AwardPictureFormat::kEpaCells, 8, 14, 16);
  threeColours.picture.At(0, 0) = 1;
  threeColours.picture.At(1, 0) = 2;
  threeColours.picture.At(2, 0) = 3;
  AwardPicture brightPair = Made(AwardPictureFormat::kEpaCells, 8, 14, 16);
  for (uint8_t& dot : brightPair.picture.pixels) dot = 9;
  brightPair.picture.At(0, 0) = 14;
  AwardPicture partCell = Made(AwardPictureFormat::kEpaCells, 12, 14, 16);
  AwardPicture otherPalette = Made(AwardPictureFormat::kEpaCells, 8, 14, 16);
  otherPalette.picture.palette[otherPalette.picture.pixels[0]][1] ^= 1;
  AwardPicture shortLogo = Made(AwardPictureFormat::kEpaCells, 8, 14, 16);
  shortLogo.epaTrailer.resize(69);
  AwardPicture manyColours = Made(AwardPictureFormat::kBitmap4, 16, 2, 16);
  manyColours.picture.At(0, 0) = 16;
  const struct {
    const char* what;
    const AwardPicture& picture;
  } cases[] = {
      {"three colours in a cell", threeColours}, {"no background among the first 8", brightPair},
      {"part of a cell", partCell},              {"not the text colours", otherPalette},
      {"a small logo of 69 bytes", shortLogo},   {"a 4-bit dot of colour 16", manyColours},
  };
  for (const auto& c : cases) {
    Bytes bytes;
    std::string error;
    EXPECT_FALSE(EncodeAwardPicture(c.picture, &bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(AwardPicture, BytesOfNoFormAreRefused) {
  Bytes bitmap;
  std::string error;
  ASSERT_TRUE(EncodeAwardPicture(Made(AwardPictureFormat::kBitmap4, 16, 4, 16), &bitmap, &error));
  Bytes cells;
  ASSERT_TRUE(EncodeAwardPicture(Made(AwardPictureFormat::kEpaCells, 16, 14, 16), &cells, &error));
  Bytes noRgb = bitmap;
  noRgb[8 + 32] = 'X';
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"AWBM one byte short", Bytes(bitmap.begin(), bitmap.end() - 1)},
      {"AWBM without its palette mark", noRgb},
      {"AWBM of no width", {'A', 'W', 'B', 'M', 0, 0, 4, 0}},
      {"cells one byte short", Bytes(cells.begin(), cells.end() - 1)},
      {"cells of no rows", {17, 0, 1, 2, 3}},
      {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}},
  };
  for (const auto& c : cases) {
    AwardPicture picture;
    EXPECT_FALSE(DecodeAwardPicture(c.bytes.data(), c.bytes.size(), &picture, &error)) << c.what;
  }
}

}  // namespace
