// DecodeLh5Member: the in-memory extractor, which reports every fault instead of ending.
#include <cstring>

#include "lh5_decoder.h"
#include "lzh/member_decoder.h"
#include "lzh/member_header.h"
#include "member_method.h"

namespace lzh {
namespace {

class MemoryCompressedSource final : public CompressedSource {
 public:
  MemoryCompressedSource(const uint8_t* data, size_t size) : data_(data), left_(size) {}
  size_t Fetch(uint8_t* destination, size_t n) override {
    if (n > left_) n = left_;
    std::memcpy(destination, data_, n);
    data_ += n;
    left_ -= n;
    return n;
  }

 private:
  const uint8_t* data_;
  size_t left_;
};

bool Fail(std::string& error, const char* reason) {
  error = reason;
  return false;
}

}  // namespace

bool DecodeLh5Member(const uint8_t* member, size_t available, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  error.clear();
  if (available < kHeaderPrefixBytes) return Fail(error, "truncated member header");
  const size_t h = member[kHeaderSizeOffset];
  if (h == 0) return Fail(error, "end-of-archive mark instead of a member header");
  if (h < kFieldsNeededToDecode) return Fail(error, "member header too short");
  if (available - kHeaderPrefixBytes < h) return Fail(error, "truncated member header");
  if (HeaderChecksum(member + kHeaderPrefixBytes, h) != member[kHeaderSumOffset]) {
    return Fail(error, "member header checksum mismatch");
  }
  const MemberMethod method = MethodOf(member + kMethodOffset);
  if (method == MemberMethod::kUnknown) return Fail(error, "unknown member method");
  const uint32_t compressedSize = ReadLittleEndian32(member + kCompressedSizeOffset);
  const uint32_t originalSize = ReadLittleEndian32(member + kOriginalSizeOffset);
  const uint8_t* data = member + kHeaderPrefixBytes + h;
  if (available - kHeaderPrefixBytes - h < compressedSize) return Fail(error, "member data truncated");

  if (method == MemberMethod::kStored) {
    if (originalSize > compressedSize) return Fail(error, "stored member shorter than its size");
    out.assign(data, data + originalSize);
    return true;
  }

  Lh5Decoder* decoder = Lh5Decoder::Instance();
  if (decoder == nullptr) return Fail(error, "out of memory");
  MemoryCompressedSource source(data, compressedSize);
  decoder->Start(DictionaryBitsOf(method), source, compressedSize, /*strict=*/true);
  uint32_t left = originalSize;
  while (left > 0) {
    const unsigned n = left < decoder->PieceSize() ? left : decoder->PieceSize();
    const DecodeStatus status = decoder->DecodePiece(n);
    if (status != DecodeStatus::kOk) {
      out.clear();
      return Fail(error, status == DecodeStatus::kBadTable ? "bad Huffman table in member data"
                                                           : "member data ends before its stated size");
    }
    out.insert(out.end(), decoder->Piece(), decoder->Piece() + n);
    left -= n;
  }
  return true;
}

}  // namespace lzh
