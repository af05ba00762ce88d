#include "lzh/member_header.h"

#include <cstring>

namespace lzh {
namespace {

void Put16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
  Put16(at, static_cast<uint16_t>(value));
  Put16(at + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace

uint8_t HeaderChecksum(const uint8_t* headerBytes, size_t count) {
  unsigned sum = 0;
  for (size_t i = 0; i < count; ++i) sum += headerBytes[i];
  return static_cast<uint8_t>(sum);
}

uint32_t ReadLittleEndian32(const uint8_t* b) {
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

void FillMemberHeader(uint8_t* header, const char* method, uint32_t compressedSize, uint32_t originalSize,
                      uint16_t loadSegment, uint16_t loadOffset, const char* name, size_t nameLength,
                      uint16_t crc) {
  const size_t h = nameLength + kHeaderBytesBesideName;
  header[kHeaderSizeOffset] = static_cast<uint8_t>(h);
  std::memcpy(header + kMethodOffset, method, kMethodLength);
  Put32(header + kCompressedSizeOffset, compressedSize);
  Put32(header + kOriginalSizeOffset, originalSize);
  // The time-stamp field reads segment * 65536 + offset.
  Put16(header + kLoadOffsetOffset, loadOffset);
  Put16(header + kLoadSegmentOffset, loadSegment);
  header[kAttributeOffset] = kAttribute;
  header[kLevelOffset] = kHeaderLevel;
  header[kNameLengthOffset] = static_cast<uint8_t>(nameLength);
  if (nameLength != 0) std::memcpy(header + kNameOffset, name, nameLength);
  uint8_t* after = header + kNameOffset + nameLength;
  Put16(after, crc);
  after[2] = kOperatingSystem;
  Put16(after + 3, 0);  // no extended header follows
  header[kHeaderSumOffset] = HeaderChecksum(header + kHeaderPrefixBytes, h);
}

}  // namespace lzh
