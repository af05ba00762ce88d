#include "image/gif_writer.h"

#include <algorithm>

namespace {

constexpr int kMinRootBits = 2;  // the smallest LZW minimum code size decoders take
constexpr int kMaxCodeBits = 12;
constexpr int kCodeLimit = 1 << kMaxCodeBits;
constexpr size_t kMaxSubBlock = 255;

// Packs codes least significant bit first into data sub-blocks.
class CodeStream {
 public:
  explicit CodeStream(std::vector<uint8_t>& out) : out_(out) {}

  void Put(int code, int bits) {
    buffer_ |= static_cast<uint32_t>(code) << count_;
    count_ += bits;
    while (count_ >= 8) {
      Byte(static_cast<uint8_t>(buffer_));
      buffer_ >>= 8;
      count_ -= 8;
    }
  }

  void Finish() {
    if (count_ > 0) Byte(static_cast<uint8_t>(buffer_));
    FlushBlock();
    out_.push_back(0);  // end of the sub-block chain
  }

 private:
  void Byte(uint8_t b) {
    block_[blockLength_++] = b;
    if (blockLength_ == kMaxSubBlock) FlushBlock();
  }
  void FlushBlock() {
    if (blockLength_ == 0) return;
    out_.push_back(static_cast<uint8_t>(blockLength_));
    out_.insert(out_.end(), block_, block_ + blockLength_);
    blockLength_ = 0;
  }

  std::vector<uint8_t>& out_;
  uint32_t buffer_ = 0;
  int count_ = 0;
  uint8_t block_[kMaxSubBlock];
  size_t blockLength_ = 0;
};

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void EncodeLzw(const std::vector<uint8_t>& pixels, int rootBits, std::vector<uint8_t>& out) {
  const int clearCode = 1 << rootBits;
  const int endCode = clearCode + 1;
  const int firstFreeCode = clearCode + 2;
  // next[prefix][byte]: the code of prefix followed by byte, 0 when not in the table.
  std::vector<uint16_t> next(static_cast<size_t>(kCodeLimit) * 256, 0);
  CodeStream stream(out);
  int bits = rootBits + 1;
  int freeCode = firstFreeCode;
  stream.Put(clearCode, bits);
  if (pixels.empty()) {
    stream.Put(endCode, bits);
    stream.Finish();
    return;
  }
  int prefix = pixels[0];
  for (size_t i = 1; i < pixels.size(); ++i) {
    const uint8_t b = pixels[i];
    uint16_t& entry = next[static_cast<size_t>(prefix) * 256 + b];
    if (entry != 0) {
      prefix = entry;
      continue;
    }
    stream.Put(prefix, bits);
    entry = static_cast<uint16_t>(freeCode++);
    // The decoder adds each entry one code later, so it widens its codes at the same point.
    if (freeCode > (1 << bits) && bits < kMaxCodeBits) ++bits;
    if (freeCode == kCodeLimit) {
      stream.Put(clearCode, bits);
      std::fill(next.begin(), next.end(), 0);
      bits = rootBits + 1;
      freeCode = firstFreeCode;
    }
    prefix = b;
  }
  stream.Put(prefix, bits);
  stream.Put(endCode, bits);
  stream.Finish();
}

// Bits per colour-table index: the table holds 2 << (bits - 1) entries.
int TableBits(int colourCount) {
  int bits = 1;
  while ((1 << bits) < colourCount) ++bits;
  return bits;
}

}  // namespace

std::vector<uint8_t> EncodeGif(const IndexedPicture& picture, const GifPlacement& placement) {
  const int tableBits = TableBits(picture.colourCount);
  std::vector<uint8_t> out;
  for (const char* c = "GIF89a"; *c != '\0'; ++c) out.push_back(static_cast<uint8_t>(*c));
  Put16(out, placement.screenWidth ? placement.screenWidth : picture.width);
  Put16(out, placement.screenHeight ? placement.screenHeight : picture.height);
  // Global colour table, 8-bit colour resolution, not sorted.
  out.push_back(static_cast<uint8_t>(0xF0 | (tableBits - 1)));
  out.push_back(placement.background);
  out.push_back(0);  // no aspect ratio
  for (int i = 0; i < (1 << tableBits); ++i) {
    if (i < picture.colourCount) {
      out.insert(out.end(), picture.palette[i], picture.palette[i] + 3);
    } else {
      out.insert(out.end(), 3, 0);
    }
  }
  out.push_back(0x2C);  // image descriptor: no local table, not interlaced
  Put16(out, placement.left);
  Put16(out, placement.top);
  Put16(out, picture.width);
  Put16(out, picture.height);
  out.push_back(0);
  const int rootBits = std::max(kMinRootBits, tableBits);
  out.push_back(static_cast<uint8_t>(rootBits));
  EncodeLzw(picture.pixels, rootBits, out);
  out.push_back(0x3B);  // trailer
  return out;
}
