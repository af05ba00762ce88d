// The fields of a BMP file's headers that tell how its pixels are stored.
#ifndef PICTURE_BMP_LAYOUT_H
#define PICTURE_BMP_LAYOUT_H

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kBmpRgb = 0;
inline constexpr uint32_t kBmpRle8 = 1;
inline constexpr uint32_t kBmpRle4 = 2;
inline constexpr uint32_t kBmpJpeg = 4;
inline constexpr uint32_t kBmpPng = 5;

inline constexpr size_t kBmpFileHeaderSize = 14;
inline constexpr uint32_t kBmpInfoHeaderSize = 40;  // the smallest header with a compression field

struct BmpLayout {
  uint32_t pixelOffset = 0;  // where the pixel data starts in the file
  uint32_t headerSize = 0;   // of the info header after the file header
  int32_t width = 0;
  int32_t height = 0;  // negative: rows from the top
  uint16_t bitsPerPixel = 0;
  uint32_t compression = kBmpRgb;
  uint32_t coloursUsed = 0;
};

// False when the bytes are too short for the headers. Headers of less than 40 bytes (the
// oldest form) have no compression and read as kBmpRgb.
bool ReadBmpLayout(const uint8_t* data, size_t size, BmpLayout* layout);

#endif
