// DecodeLh5Member: the in-memory extractor, which reports every fault instead of ending.
#include "lzh/member_decoder.h"

#include "byte_stream.h"
#include "files/failure.h"
#include "lh5_decoder.h"
#include "lzh/member_header.h"

namespace lzh {

// Hands the member's contents to sink in order: stored data in one call, compressed data a ring at
// a time. A fault can come after earlier pieces have gone out, so a caller must discard them on
// false.
bool DecodeMemberPieces(const uint8_t* member, size_t available, const PieceSink& sink, std::string& error) {
  error.clear();
  MemberHeader header;
  const HeaderStatus status = ParseMemberHeader(member, available, header);
  if (status != HeaderStatus::kSound) return Fail(error, DescribeHeaderStatus(status, header));
  if (header.method == MemberMethod::kUnknown) return Fail(error, "unknown member method");
  const uint8_t* data = member + header.Bytes();
  if (available - header.Bytes() < header.compressedSize) return Fail(error, "member data truncated");

  if (header.method == MemberMethod::kStored) {
    // Surplus stored bytes are accepted; only the first originalSize go out.
    if (header.originalSize > header.compressedSize)
      return Fail(error, "stored member shorter than its size");
    if (header.originalSize > 0) sink(data, header.originalSize);
    return true;
  }

  Lh5Decoder* decoder = Lh5Decoder::Instance();
  if (decoder == nullptr) return Fail(error, "out of memory");
  MemorySource source(data, header.compressedSize);
  // The decoder is shared, so Start must first clear the previous member's bits, pending match and
  // ring.
  decoder->Start(source, header.compressedSize, /*strict=*/true);
  uint32_t left = header.originalSize;
  while (left > 0) {
    // An original size of 20000 decodes as 8192, 8192 and 3616 bytes.
    const unsigned n = left < decoder->PieceSize() ? left : decoder->PieceSize();
    const DecodeStatus decoded = decoder->DecodePiece(n);
    if (decoded != DecodeStatus::kOk)
      return Fail(error, decoded == DecodeStatus::kBadTable ? "bad Huffman table in member data"
                                                            : "member data ends before its stated size");
    // The next DecodePiece overwrites the ring from index 0, so sink must use or copy these bytes
    // before returning.
    sink(decoder->Piece(), n);
    left -= n;
  }
  return true;
}

bool DecodeLh5Member(const uint8_t* member, size_t available, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  const bool decoded = DecodeMemberPieces(
      member, available,
      [&out](const uint8_t* piece, size_t size) { out.insert(out.end(), piece, piece + size); }, error);
  // Drops pieces appended before the fault.
  if (!decoded) out.clear();
  return decoded;
}

}  // namespace lzh
