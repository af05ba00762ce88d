/*
 * Turns a run-length coded BMP of 4 or 8 bits a pixel into an uncompressed 8-bit one. ExpandRleBmp
 * checks the layout, lets RleReader expand the codes into rows of palette indexes, then writes new
 * headers, a 256-entry palette and those rows. RleReader moves through the input with at_ and
 * through the picture with x_ and y_, which carry over from one code to the next. Its rows already
 * have the order and padding of BMP rows, so they are appended unchanged.
 */
#include "bmp_rle.h"

#include "picture/picture_texts.h"

namespace {

constexpr int kPaletteEntries = 256;
constexpr uint8_t kEscape = 0;
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kJump = 2;

void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Reads the run codes into rows of one index a pixel, bottom row first.
class RleReader {
 public:
  // The stride is the width rounded up to a multiple of 4, so width 5 gives 8. Rows start as
  // zeros, so pixels that no code reaches keep index 0. rows_ is sized from stride_, which must
  // therefore stay declared before it.
  RleReader(const uint8_t* data, size_t size, int width, int height, bool fourBits)
      : at_(data),
        end_(data + size),
        width_(width),
        height_(height),
        fourBits_(fourBits),
        stride_((static_cast<size_t>(width) + 3) & ~static_cast<size_t>(3)),
        rows_(stride_ * static_cast<size_t>(height), 0) {}

  void Run() {
    // y_ changes only between codes, so this test keeps every row that Put writes inside rows_.
    // Input that ends early just ends the loop.
    while (y_ < height_ && end_ - at_ >= 2) {
      const uint8_t count = *at_++;
      const uint8_t value = *at_++;
      if (count != kEscape) {
        Repeat(count, value);
      } else if (value == kEndOfLine) {
        x_ = 0;
        ++y_;
      } else if (value == kEndOfBitmap) {
        return;
      } else if (value == kJump) {
        if (end_ - at_ < 2) return;
        // Both offsets are unsigned, so a jump goes only right and on to later rows. x_ is held at
        // width_, and a y_ at or past height_ ends the loop.
        x_ = x_ + at_[0] < width_ ? x_ + at_[0] : width_;
        y_ += at_[1];
        at_ += 2;
      } else {
        Literal(value);
      }
    }
  }

  const std::vector<uint8_t>& rows() const { return rows_; }
  size_t stride() const { return stride_; }

 private:
  // Indexes past the row's end are dropped; x stops there so that it cannot overflow.
  void Put(uint8_t index) {
    if (x_ >= width_) return;
    rows_[static_cast<size_t>(y_) * stride_ + static_cast<size_t>(x_)] = index;
    ++x_;
  }

  // An RLE4 byte holds two indexes, the first in its high half, used in turn.
  uint8_t Nibble(uint8_t byte, int i) const {
    if (!fourBits_) return byte;
    return static_cast<uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
  }

  // With 4-bit codes, count 5 and value 0x12 give the indexes 1, 2, 1, 2, 1.
  void Repeat(int count, uint8_t value) {
    for (int i = 0; i < count; ++i) Put(Nibble(value, i));
  }

  // Indexes stored as they are, padded to a 16-bit boundary.
  void Literal(int count) {
    // Five 4-bit indexes take 3 bytes and are padded to 4; three 8-bit ones also take 3 and are
    // padded to 4.
    const size_t bytes = fourBits_ ? (static_cast<size_t>(count) + 1) / 2 : static_cast<size_t>(count);
    const size_t padded = bytes + (bytes & 1);
    const size_t available = static_cast<size_t>(end_ - at_);
    for (int i = 0; i < count; ++i) {
      const size_t byte = fourBits_ ? static_cast<size_t>(i) / 2 : static_cast<size_t>(i);
      if (byte >= available) break;
      Put(Nibble(at_[byte], i));
    }
    // When the data is cut short, the indexes present are kept and at_ stops at end_, never beyond
    // it.
    at_ += padded < available ? padded : available;
  }

  const uint8_t* at_;
  const uint8_t* end_;
  int width_;
  int height_;
  bool fourBits_;
  size_t stride_;
  std::vector<uint8_t> rows_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace

// Each failure returns before *bmp is touched. A negative height, meaning rows from the top, is
// refused too.
bool ExpandRleBmp(const uint8_t* data, size_t size, const BmpLayout& layout, long long maxPixels,
                  std::vector<uint8_t>* bmp, std::string* error) {
  const bool fourBits = layout.compression == kBmpRle4;
  if ((fourBits ? 4 : 8) != layout.bitsPerPixel || layout.width < 1 || layout.height < 1) {
    *error = picture_text::kRleBmpForm;
    return false;
  }
  // The product is formed in 64 bits so that it cannot overflow, and is tested before RleReader
  // allocates the rows.
  if (static_cast<long long>(layout.width) * layout.height > maxPixels) {
    *error = picture_text::kTooManyPixels;
    return false;
  }
  if (layout.pixelOffset > size) {
    *error = picture_text::kBmpPixelsPastEnd;
    return false;
  }
  // The palette follows the info header; the entries past its end of the file stay black.
  const size_t paletteStart = kBmpFileHeaderSize + layout.headerSize;
  // A count of 0 means the full palette for the depth: 16 entries for 4 bits, 256 for 8.
  const size_t stated = layout.coloursUsed ? layout.coloursUsed : (1u << layout.bitsPerPixel);
  const size_t entries = stated < static_cast<size_t>(kPaletteEntries) ? stated : kPaletteEntries;

  RleReader reader(data + layout.pixelOffset, size - layout.pixelOffset, layout.width, layout.height,
                   fourBits);
  reader.Run();

  // 14 + 40 + 4 * 256 = 1078, the same for each output file.
  const uint32_t pixelOffset = kBmpFileHeaderSize + kBmpInfoHeaderSize + 4 * kPaletteEntries;
  const uint32_t imageSize = static_cast<uint32_t>(reader.rows().size());
  bmp->clear();
  bmp->reserve(pixelOffset + imageSize);
  bmp->push_back('B');
  bmp->push_back('M');
  Put32(*bmp, pixelOffset + imageSize);
  Put32(*bmp, 0);
  Put32(*bmp, pixelOffset);
  Put32(*bmp, kBmpInfoHeaderSize);
  Put32(*bmp, static_cast<uint32_t>(layout.width));
  Put32(*bmp, static_cast<uint32_t>(layout.height));
  Put16(*bmp, 1);  // planes
  // The depth is 8 even for 4-bit input, since the rows hold one index a byte.
  Put16(*bmp, 8);
  Put32(*bmp, kBmpRgb);
  Put32(*bmp, imageSize);
  Put32(*bmp, 2835);  // 72 dots an inch
  Put32(*bmp, 2835);
  Put32(*bmp, kPaletteEntries);
  Put32(*bmp, 0);
  // All 256 entries are written, however few the source has, so that the pixels start at the
  // offset stated above.
  for (size_t i = 0; i < kPaletteEntries; ++i) {
    const size_t at = paletteStart + 4 * i;
    for (size_t k = 0; k < 4; ++k) bmp->push_back(i < entries && at + 4 <= size ? data[at + k] : 0);
  }
  bmp->insert(bmp->end(), reader.rows().begin(), reader.rows().end());
  return true;
}
