// DecodeLh5Member: the in-memory extractor, which reports every fault instead of ending.
#include "lzh/member_decoder.h"

#include "byte_stream.h"
#include "lh5_decoder.h"
#include "lzh/member_header.h"

namespace lzh {
namespace {

bool Fail(std::string& error, const std::string& reason) {
  error = reason;
  return false;
}

}  // namespace

bool DecodeLh5Member(const uint8_t* member, size_t available, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  error.clear();
  MemberHeader header;
  const HeaderStatus status = ParseMemberHeader(member, available, header);
  if (status != HeaderStatus::kSound) return Fail(error, DescribeHeaderStatus(status, header));
  if (header.method == MemberMethod::kUnknown) return Fail(error, "unknown member method");
  const uint8_t* data = member + header.Bytes();
  if (available - header.Bytes() < header.compressedSize) return Fail(error, "member data truncated");

  if (header.method == MemberMethod::kStored) {
    if (header.originalSize > header.compressedSize)
      return Fail(error, "stored member shorter than its size");
    out.assign(data, data + header.originalSize);
    return true;
  }

  Lh5Decoder* decoder = Lh5Decoder::Instance();
  if (decoder == nullptr) return Fail(error, "out of memory");
  MemorySource source(data, header.compressedSize);
  decoder->Start(source, header.compressedSize, /*strict=*/true);
  uint32_t left = header.originalSize;
  while (left > 0) {
    const unsigned n = left < decoder->PieceSize() ? left : decoder->PieceSize();
    const DecodeStatus decoded = decoder->DecodePiece(n);
    if (decoded != DecodeStatus::kOk) {
      out.clear();
      return Fail(error, decoded == DecodeStatus::kBadTable ? "bad Huffman table in member data"
                                                            : "member data ends before its stated size");
    }
    out.insert(out.end(), decoder->Piece(), decoder->Piece() + n);
    left -= n;
  }
  return true;
}

}  // namespace lzh
