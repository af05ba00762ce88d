/*
 * Writes and parses the header in front of each archive member. A header is a short prefix with
 * the size and checksum, then h bytes that the size counts and the checksum covers, ending in the
 * name, the crc and a few fixed fields. FillMemberHeader stores the fields first and the checksum
 * last, while ParseMemberHeader settles level, size and length before it reads the fields and
 * compares the checksum. DescribeHeaderStatus turns the parser's result into text.
 */
#include "lzh/member_header.h"

#include <cstdio>
#include <cstring>

namespace lzh {
namespace {

// Stores the low byte first whatever the host's byte order, and needs no alignment: 0x1234 becomes
// 34 12.
void Put16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
  Put16(at, static_cast<uint16_t>(value));
  Put16(at + 2, static_cast<uint16_t>(value >> 16));
}

uint16_t Read16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

}  // namespace

// Only the low 8 bits of the sum are kept: bytes F0 and 20 add up to 0x110 and give 0x10.
uint8_t HeaderChecksum(const uint8_t* headerBytes, size_t count) {
  unsigned sum = 0;
  for (size_t i = 0; i < count; ++i) sum += headerBytes[i];
  return static_cast<uint8_t>(sum);
}

// Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 as a
// signed int would reach the sign bit.
uint32_t ReadLittleEndian32(const uint8_t* b) {
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

// The buffer must hold kHeaderPrefixBytes + h bytes. As h is stored in one byte, nameLength may be
// at most 255 - kHeaderBytesBesideName. The method is copied as kMethodLength raw bytes, without a
// terminator.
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
  // The test lets an empty name come with a null pointer, which memcpy does not allow even for
  // zero bytes.
  if (nameLength != 0) std::memcpy(header + kNameOffset, name, nameLength);
  uint8_t* after = header + kNameOffset + nameLength;
  Put16(after, crc);
  after[2] = kOperatingSystem;
  Put16(after + 3, 0);  // no extended header follows
  // This has to stay the last step, since the sum covers the fields written above that lie behind
  // the prefix.
  header[kHeaderSumOffset] = HeaderChecksum(header + kHeaderPrefixBytes, h);
}

MemberMethod MethodOf(const uint8_t* m) {
  if (m[0] != '-' || m[1] != 'l' || m[2] != 'h' || m[4] != '-') return MemberMethod::kUnknown;
  switch (m[3]) {
    case '0':
      return MemberMethod::kStored;
    case '4':
      return MemberMethod::kLh4;
    case '5':
      return MemberMethod::kLh5;
    default:
      return MemberMethod::kUnknown;
  }
}

// On kSound and kSumMismatch the fields of header are filled in. On kUnsupportedLevel only the
// level is, and on the other results the caller should rely on none of them.
HeaderStatus ParseMemberHeader(const uint8_t* bytes, size_t available, MemberHeader& header) {
  header = MemberHeader();
  if (available == 0) return HeaderStatus::kTruncated;
  // A zero size byte ends the archive. It is tested before the length check because that byte may
  // be the last one available.
  if (bytes[kHeaderSizeOffset] == 0) return HeaderStatus::kEndOfArchive;
  // The level decides the layout, so it is read first: in other levels the first two bytes
  // need not be a size and a checksum.
  if (available <= kNameLengthOffset) return HeaderStatus::kTruncated;
  header.level = bytes[kLevelOffset];
  if (header.level != kHeaderLevel) return HeaderStatus::kUnsupportedLevel;
  const size_t h = bytes[kHeaderSizeOffset];
  const size_t nameLength = bytes[kNameLengthOffset];
  // The name length places the crc and the extended header size, so it has to agree with h for
  // those reads to stay within the bytes checked next.
  if (h != nameLength + kHeaderBytesBesideName) return HeaderStatus::kMalformed;
  if (available - kHeaderPrefixBytes < h) return HeaderStatus::kTruncated;

  header.headerSize = h;
  header.methodBytes.assign(reinterpret_cast<const char*>(bytes + kMethodOffset), kMethodLength);
  header.method = MethodOf(bytes + kMethodOffset);
  header.compressedSize = ReadLittleEndian32(bytes + kCompressedSizeOffset);
  header.originalSize = ReadLittleEndian32(bytes + kOriginalSizeOffset);
  header.loadOffset = Read16(bytes + kLoadOffsetOffset);
  header.loadSegment = Read16(bytes + kLoadSegmentOffset);
  header.name.assign(reinterpret_cast<const char*>(bytes + kNameOffset), nameLength);
  const uint8_t* after = bytes + kNameOffset + nameLength;
  header.crc = Read16(after);
  header.extendedHeaderSize = Read16(after + 3);
  // The checksum is compared after the fields are read, so a caller can still show them on a
  // mismatch.
  if (HeaderChecksum(bytes + kHeaderPrefixBytes, h) != bytes[kHeaderSumOffset])
    return HeaderStatus::kSumMismatch;
  return HeaderStatus::kSound;
}

std::string DescribeHeaderStatus(HeaderStatus status, const MemberHeader& header) {
  switch (status) {
    case HeaderStatus::kSound:
      return "sound member header";
    case HeaderStatus::kEndOfArchive:
      return "end-of-archive mark instead of a member header";
    case HeaderStatus::kTruncated:
      return "truncated member header";
    case HeaderStatus::kUnsupportedLevel: {
      char text[48];
      std::snprintf(text, sizeof(text), "header level %u is not supported", header.level);
      return text;
    }
    case HeaderStatus::kMalformed:
      return "member header size does not match its name length";
    case HeaderStatus::kSumMismatch:
      return "member header checksum mismatch";
  }
  // Reached only when status holds a value outside the enumerators.
  return "unreadable member header";
}

}  // namespace lzh
