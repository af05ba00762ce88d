// Version 1: the BIOS shows the picture on its text screen, each cell a glyph it loads into
// the font, drawn in the cell's attribute (foreground in the low half, background in the high
// half). The file ends with the glyphs of the small Award logo, which the BIOS shows beside.
#include <cstring>
#include <set>

#include "award_formats.h"

namespace {

constexpr size_t kHeaderSize = 2;                // columns, rows
constexpr size_t kCellBytes = 1 + kCellHeight;   // attribute and glyph rows
constexpr int kTextColourCount = 16;
constexpr int kBackgroundColours = 8;            // the high bit of a background blinks
constexpr int kMaxCells = 255;

bool TrailerSizeKnown(size_t size) { return size == 0 || size == kEpaTrailerSize; }

size_t CellsOf(const uint8_t* data) { return static_cast<size_t>(data[0]) * data[1]; }

}  // namespace

bool IsEpaCells(const uint8_t* data, size_t size) {
  if (size < kHeaderSize || CellsOf(data) == 0) return false;
  const size_t cellBytes = kHeaderSize + CellsOf(data) * kCellBytes;
  return size >= cellBytes && TrailerSizeKnown(size - cellBytes);
}

bool DecodeEpaCells(const uint8_t* data, size_t size, AwardPicture* picture, std::string* error) {
  if (!IsEpaCells(data, size)) {
    *error = "its EPA cells do not fill it";
    return false;
  }
  const int columns = data[0], rows = data[1];
  const size_t cells = CellsOf(data);
  const uint8_t* attributes = data + kHeaderSize;
  const uint8_t* glyphs = attributes + cells;
  IndexedPicture& out = picture->picture;
  out = IndexedPicture();
  out.width = static_cast<uint16_t>(columns * kCellWidth);
  out.height = static_cast<uint16_t>(rows * kCellHeight);
  out.colourCount = kTextColourCount;
  std::memcpy(out.palette, kTextColours, sizeof kTextColours);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const size_t cell = static_cast<size_t>(y / kCellHeight) * columns + static_cast<size_t>(x / kCellWidth);
      const bool dot = glyphs[cell * kCellHeight + y % kCellHeight] & (0x80u >> (x % kCellWidth));
      out.At(x, y) = static_cast<uint8_t>(dot ? attributes[cell] & 0x0F : attributes[cell] >> 4);
    }
  }
  const size_t used = kHeaderSize + cells * kCellBytes;
  picture->epaTrailer.assign(data + used, data + size);
  picture->format = AwardPictureFormat::kEpaCells;
  return true;
}

bool EncodeEpaCells(const AwardPicture& picture, std::vector<uint8_t>* bytes, std::string* error) {
  const IndexedPicture& in = picture.picture;
  if (in.width == 0 || in.height == 0 || in.width % kCellWidth != 0 || in.height % kCellHeight != 0 ||
      in.width / kCellWidth > kMaxCells || in.height / kCellHeight > kMaxCells) {
    *error = "its size is not whole 8x14 cells, at most 255 each way";
    return false;
  }
  if (!TrailerSizeKnown(picture.epaTrailer.size())) {
    *error = "its small logo is not 70 bytes";
    return false;
  }
  for (uint8_t index : in.pixels) {
    if (index >= kTextColourCount || index >= in.colourCount ||
        std::memcmp(in.palette[index], kTextColours[index], 3) != 0) {
      *error = "a dot's colour is not one of the text screen's 16";
      return false;
    }
  }
  const int columns = in.width / kCellWidth, rows = in.height / kCellHeight;
  const size_t cells = static_cast<size_t>(columns) * rows;
  std::vector<uint8_t>& out = *bytes;
  out.assign(kHeaderSize + cells * kCellBytes, 0);
  out[0] = static_cast<uint8_t>(columns);
  out[1] = static_cast<uint8_t>(rows);
  uint8_t* attributes = out.data() + kHeaderSize;
  uint8_t* glyphs = attributes + cells;
  for (size_t cell = 0; cell < cells; ++cell) {
    const int left = static_cast<int>(cell % columns) * kCellWidth;
    const int top = static_cast<int>(cell / columns) * kCellHeight;
    std::set<uint8_t> colours;
    for (int y = top; y < top + kCellHeight; ++y)
      for (int x = left; x < left + kCellWidth; ++x) colours.insert(in.pixels[static_cast<size_t>(y) * in.width + x]);
    const uint8_t background = *colours.begin(), foreground = *colours.rbegin();
    if (colours.size() > 2) {
      *error = "a cell has more than two colours";
      return false;
    }
    // A cell of one bright colour is drawn as foreground on black.
    const bool allForeground = background >= kBackgroundColours;
    if (allForeground && colours.size() == 2) {
      *error = "a cell has no background colour among the first 8";
      return false;
    }
    attributes[cell] = static_cast<uint8_t>((allForeground ? 0 : background) << 4 | foreground);
    for (int y = 0; y < kCellHeight; ++y) {
      uint8_t row = 0;
      for (int x = 0; x < kCellWidth; ++x) {
        const uint8_t colour = in.pixels[static_cast<size_t>(top + y) * in.width + left + x];
        if (colour == foreground && (allForeground || colour != background)) row |= static_cast<uint8_t>(0x80u >> x);
      }
      glyphs[cell * kCellHeight + y] = row;
    }
  }
  out.insert(out.end(), picture.epaTrailer.begin(), picture.epaTrailer.end());
  return true;
}
