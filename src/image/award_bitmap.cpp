// "AWBM": the 4-bit form keeps each row as four planes of a bit a dot (plane n holds bit n of
// the colour, the leftmost dot in the high bit, rows padded to whole bytes) and its palette in
// blue, green, red order; the 8-bit form keeps a byte a dot and its palette in red, green,
// blue order. A 4-bit file without a palette shows the text screen's colours.
#include <cstring>

#include "award_formats.h"

namespace {

constexpr char kMagic[] = "AWBM";
constexpr char kPaletteMagic[] = "RGB ";
constexpr size_t kMagicSize = 4;
constexpr size_t kHeaderSize = 8;  // magic, width, height
constexpr int kPlanes = 4;

struct Shape {
  unsigned width, height;
  uint64_t pixelBytes;  // 64 bits: the largest 8-bit form does not fit 32
  int colours;
  uint64_t FileSize() const { return kHeaderSize + pixelBytes + kMagicSize + colours * 3u; }
  uint64_t WithoutPalette() const { return kHeaderSize + pixelBytes; }
};

unsigned RowBytes(unsigned width) { return (width + 7) / 8; }

Shape ShapeOf(unsigned width, unsigned height, AwardPictureFormat format) {
  if (format == AwardPictureFormat::kBitmap4)
    return {width, height, static_cast<uint64_t>(RowBytes(width)) * kPlanes * height, 16};
  return {width, height, static_cast<uint64_t>(width) * height, 256};
}

unsigned Word(const uint8_t* at) { return at[0] | static_cast<unsigned>(at[1]) << 8; }

bool PaletteAt(const uint8_t* data, size_t size, const Shape& shape) {
  return shape.FileSize() == size &&
         std::memcmp(data + kHeaderSize + shape.pixelBytes, kPaletteMagic, kMagicSize) == 0;
}

// The channel a palette byte holds: 4-bit palettes run blue, green, red.
int StoredChannel(AwardPictureFormat format, int channel) {
  return format == AwardPictureFormat::kBitmap4 ? 2 - channel : channel;
}

}  // namespace

bool IsAwardBitmap(const uint8_t* data, size_t size, AwardPictureFormat* format) {
  if (size < kHeaderSize || std::memcmp(data, kMagic, kMagicSize) != 0) return false;
  const unsigned width = Word(data + 4), height = Word(data + 6);
  if (width == 0 || height == 0) return false;
  const Shape four = ShapeOf(width, height, AwardPictureFormat::kBitmap4);
  const Shape eight = ShapeOf(width, height, AwardPictureFormat::kBitmap8);
  if (PaletteAt(data, size, four) || four.WithoutPalette() == size) {
    *format = AwardPictureFormat::kBitmap4;
    return true;
  }
  if (PaletteAt(data, size, eight)) {
    *format = AwardPictureFormat::kBitmap8;
    return true;
  }
  return false;
}

bool DecodeAwardBitmap(const uint8_t* data, size_t size, AwardPicture* picture, std::string* error) {
  AwardPictureFormat format;
  if (!IsAwardBitmap(data, size, &format)) {
    *error = "its AWBM size does not match its width, height and palette";
    return false;
  }
  const unsigned width = Word(data + 4), height = Word(data + 6);
  const Shape shape = ShapeOf(width, height, format);
  IndexedPicture& out = picture->picture;
  out = IndexedPicture();
  out.width = static_cast<uint16_t>(width);
  out.height = static_cast<uint16_t>(height);
  out.colourCount = shape.colours;
  out.pixels.resize(static_cast<size_t>(width) * height);
  const uint8_t* pixels = data + kHeaderSize;
  if (format == AwardPictureFormat::kBitmap8) {
    std::memcpy(out.pixels.data(), pixels, out.pixels.size());
  } else {
    const unsigned rowBytes = RowBytes(width);
    for (unsigned y = 0; y < height; ++y) {
      const uint8_t* row = pixels + static_cast<size_t>(y) * rowBytes * kPlanes;
      for (unsigned x = 0; x < width; ++x) {
        const uint8_t mask = static_cast<uint8_t>(0x80u >> (x % 8));
        uint8_t colour = 0;
        for (int plane = 0; plane < kPlanes; ++plane)
          if (row[plane * rowBytes + x / 8] & mask) colour |= static_cast<uint8_t>(1u << plane);
        out.At(static_cast<int>(x), static_cast<int>(y)) = colour;
      }
    }
  }
  if (PaletteAt(data, size, shape)) {
    const uint8_t* palette = data + kHeaderSize + shape.pixelBytes + kMagicSize;
    for (int i = 0; i < shape.colours; ++i)
      for (int c = 0; c < 3; ++c) out.palette[i][c] = WidenColour(palette[i * 3 + StoredChannel(format, c)]);
  } else {
    std::memcpy(out.palette, kTextColours, sizeof kTextColours);
  }
  picture->format = format;
  picture->epaTrailer.clear();
  return true;
}

bool EncodeAwardBitmap(const AwardPicture& picture, std::vector<uint8_t>* bytes, std::string* error) {
  const IndexedPicture& in = picture.picture;
  const Shape shape = ShapeOf(in.width, in.height, picture.format);
  if (in.width == 0 || in.height == 0) {
    *error = "it has no dots";
    return false;
  }
  for (uint8_t index : in.pixels) {
    if (index >= shape.colours || index >= in.colourCount) {
      *error = "a dot's colour is outside its palette";
      return false;
    }
  }
  std::vector<uint8_t>& out = *bytes;
  out.assign(static_cast<size_t>(shape.FileSize()), 0);
  std::memcpy(out.data(), kMagic, kMagicSize);
  out[4] = static_cast<uint8_t>(in.width);
  out[5] = static_cast<uint8_t>(in.width >> 8);
  out[6] = static_cast<uint8_t>(in.height);
  out[7] = static_cast<uint8_t>(in.height >> 8);
  uint8_t* pixels = out.data() + kHeaderSize;
  if (picture.format == AwardPictureFormat::kBitmap8) {
    std::memcpy(pixels, in.pixels.data(), in.pixels.size());
  } else {
    const unsigned rowBytes = RowBytes(in.width);
    for (unsigned y = 0; y < in.height; ++y) {
      uint8_t* row = pixels + static_cast<size_t>(y) * rowBytes * kPlanes;
      for (unsigned x = 0; x < in.width; ++x) {
        const uint8_t colour = in.pixels[static_cast<size_t>(y) * in.width + x];
        for (int plane = 0; plane < kPlanes; ++plane)
          if (colour >> plane & 1u) row[plane * rowBytes + x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
      }
    }
  }
  uint8_t* tail = pixels + shape.pixelBytes;
  std::memcpy(tail, kPaletteMagic, kMagicSize);
  for (int i = 0; i < shape.colours && i < in.colourCount; ++i)
    for (int c = 0; c < 3; ++c)
      tail[kMagicSize + i * 3 + StoredChannel(picture.format, c)] = NarrowColour(in.palette[i][c]);
  return true;
}
