#include "module_data.h"

#include "byte_stream.h"
#include "lh5_decoder.h"
#include "lzh/member_bytes.h"
#include "member_method.h"
#include "text_util.h"

namespace modtool {
namespace {

// The decoder's input, read from memory through the codec's own byte source.
class DataFetch final : public lzh::CompressedSource {
 public:
  explicit DataFetch(lzh::ByteSource& source) : source_(source) {}
  size_t Fetch(uint8_t* destination, size_t n) override { return source_.Read(destination, n); }

 private:
  lzh::ByteSource& source_;
};

}  // namespace

bool CheckModuleData(const uint8_t* member, const Module& module, uint16_t crc, std::string& problem) {
  if (module.originalSize > kMaxModuleOriginalSize) {
    problem = Format("declares %u bytes once decoded; no BIOS module is larger than %lu", module.originalSize,
                     Long(kMaxModuleOriginalSize));
    return false;
  }
  const uint8_t* data = member + module.headerLength + 2;
  const lzh::MemberMethod method = lzh::MethodOf(reinterpret_cast<const uint8_t*>(module.method.data()));
  uint16_t sum = 0;
  if (method == lzh::MemberMethod::kUnknown) {
    problem = "method " + module.method + " cannot be decoded";
    return false;
  }
  if (method == lzh::MemberMethod::kStored) {
    if (module.originalSize > module.compressedSize) {
      problem = "stored data is shorter than its stated size";
      return false;
    }
    sum = Crc16(data, module.originalSize);
  } else {
    lzh::Lh5Decoder* decoder = lzh::Lh5Decoder::Instance();
    if (decoder == nullptr) {
      problem = "out of memory";
      return false;
    }
    lzh::MemorySource bytes(data, module.compressedSize);
    DataFetch source(bytes);
    decoder->Start(lzh::DictionaryBitsOf(method), source, module.compressedSize, /*strict=*/true);
    for (uint32_t left = module.originalSize; left > 0;) {
      const unsigned n = left < decoder->PieceSize() ? left : decoder->PieceSize();
      const lzh::DecodeStatus status = decoder->DecodePiece(n);
      if (status != lzh::DecodeStatus::kOk) {
        problem = status == lzh::DecodeStatus::kBadTable ? "data does not decode: bad Huffman table"
                                                         : "data ends before its stated size";
        return false;
      }
      sum = Crc16(decoder->Piece(), n, sum);
      left -= n;
    }
  }
  if (sum != crc) {
    problem = "CRC of the decoded data is wrong";
    return false;
  }
  return true;
}

}  // namespace modtool
