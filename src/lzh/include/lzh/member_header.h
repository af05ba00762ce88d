// The level-1 member header that the archive writer produces, and its one reader, which the
// extractors and the module tool share.
#ifndef LZH_MEMBER_HEADER_H
#define LZH_MEMBER_HEADER_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace lzh {

// Offsets from the header's first byte (the header size H).
constexpr size_t kHeaderSizeOffset = 0;
constexpr size_t kHeaderSumOffset = 1;
constexpr size_t kMethodOffset = 2;
constexpr size_t kMethodLength = 5;
constexpr size_t kCompressedSizeOffset = 7;
constexpr size_t kOriginalSizeOffset = 11;
constexpr size_t kLoadOffsetOffset = 15;
constexpr size_t kLoadSegmentOffset = 17;
constexpr size_t kAttributeOffset = 19;
constexpr size_t kLevelOffset = 20;
constexpr size_t kNameLengthOffset = 21;
constexpr size_t kNameOffset = 22;
// After the name: CRC (2), operating-system byte (1), next-header size (2).
constexpr size_t kHeaderBytesBesideName = 25;  // H = L + 25
constexpr size_t kHeaderPrefixBytes = 2;       // H and the checksum precede the H bytes

constexpr uint8_t kAttribute = 0x20;
constexpr uint8_t kHeaderLevel = 1;
constexpr uint8_t kOperatingSystem = 0x20;
constexpr uint8_t kEndOfArchive = 0x00;

constexpr char kMethodLh5[] = "-lh5-";
constexpr char kMethodLh0[] = "-lh0-";

enum class MemberMethod { kUnknown, kStored, kLh4, kLh5 };

// The five method bytes "-lh0-", "-lh4-" or "-lh5-"; kUnknown for any other.
MemberMethod MethodOf(const uint8_t* methodBytes);

// What a level-1 member header says.
struct MemberHeader {
  size_t headerSize = 0;  // H: the member's data starts H + 2 bytes after the header's first byte
  unsigned level = 0;
  std::string methodBytes;  // the five bytes as stored
  MemberMethod method = MemberMethod::kUnknown;
  uint32_t compressedSize = 0;
  uint32_t originalSize = 0;
  uint16_t loadOffset = 0;
  uint16_t loadSegment = 0;
  std::string name;  // byte for byte
  uint16_t crc = 0;  // of the original data
  uint16_t extendedHeaderSize = 0;

  size_t Bytes() const { return headerSize + kHeaderPrefixBytes; }
};

enum class HeaderStatus {
  kSound,
  kEndOfArchive,      // a header size of 0
  kTruncated,         // fewer bytes than the header needs
  kUnsupportedLevel,  // not level 1 (level is set, no other field)
  kMalformed,         // the header size is not the name length + 25
  kSumMismatch,       // every field is read, but the header's checksum does not match
};

// Reads the header at bytes[0], of which `available` may be read; an unknown method is not
// a fault of the header. Fields are set for kSound and kSumMismatch.
HeaderStatus ParseMemberHeader(const uint8_t* bytes, size_t available, MemberHeader& header);

// One line for a status other than kSound.
std::string DescribeHeaderStatus(HeaderStatus status, const MemberHeader& header);

// Member header bytes (H + 2 of them) for a name of nameLength bytes, at most kMaxStoredNameLength.
inline size_t MemberHeaderBytes(size_t nameLength) {
  return nameLength + kHeaderBytesBesideName + kHeaderPrefixBytes;
}

// Fills all MemberHeaderBytes(nameLength) bytes, checksum included.
void FillMemberHeader(uint8_t* header, const char* method, uint32_t compressedSize, uint32_t originalSize,
                      uint16_t loadSegment, uint16_t loadOffset, const char* name, size_t nameLength,
                      uint16_t crc);

// Sum of the H bytes after the checksum byte, modulo 256.
uint8_t HeaderChecksum(const uint8_t* headerBytes, size_t count);

uint32_t ReadLittleEndian32(const uint8_t* bytes);

}  // namespace lzh

#endif
