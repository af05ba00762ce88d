/*
 * Reads the fields of a BMP's headers from their fixed little-endian positions, whatever the
 * host's byte order. The info header's own size selects the layout: 12 bytes with 16-bit fields,
 * or at least 40 bytes with 32-bit sizes.
 */
#include "bmp_layout.h"

namespace {

constexpr size_t kOldHeaderSize = 12;  // width, height, planes, depth as 16-bit fields

uint32_t Read16(const uint8_t* at) { return static_cast<uint32_t>(at[0] | at[1] << 8); }
uint32_t Read32(const uint8_t* at) { return Read16(at) | Read16(at + 2) << 16; }

}  // namespace

bool ReadBmpLayout(const uint8_t* data, size_t size, BmpLayout* layout) {
  // The 4 extra bytes are the info header's size field, needed to choose the layout.
  if (size < kBmpFileHeaderSize + 4) return false;
  *layout = BmpLayout{};
  layout->pixelOffset = Read32(data + 10);
  layout->headerSize = Read32(data + 14);
  const uint8_t* info = data + kBmpFileHeaderSize;
  if (layout->headerSize == kOldHeaderSize) {
    if (size < kBmpFileHeaderSize + kOldHeaderSize) return false;
    layout->width = static_cast<int16_t>(Read16(info + 4));
    layout->height = static_cast<int16_t>(Read16(info + 6));
    layout->bitsPerPixel = static_cast<uint16_t>(Read16(info + 10));
    return true;
  }
  // Sizes from 13 to 39 are refused. Longer headers begin with the same 40 bytes, so only those
  // must be present.
  if (layout->headerSize < kBmpInfoHeaderSize || size < kBmpFileHeaderSize + kBmpInfoHeaderSize) return false;
  layout->width = static_cast<int32_t>(Read32(info + 4));
  layout->height = static_cast<int32_t>(Read32(info + 8));
  layout->bitsPerPixel = static_cast<uint16_t>(Read16(info + 14));
  layout->compression = Read32(info + 16);
  layout->coloursUsed = Read32(info + 32);
  return true;
}
