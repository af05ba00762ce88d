#include "archive_member.h"

#include <vector>

#include "files/failure.h"
#include "lzh/crc16.h"

namespace lzh {
namespace {

// Fields shared by levels 0 to 2, from the header's first byte.
constexpr size_t kLevel2CrcOffset = 21;
constexpr size_t kLevel2FirstExtensionSize = 24;
constexpr size_t kLevel2BaseBytes = 26;
constexpr size_t kLevel0BaseBytes = 24;  // H + 2 for an empty name, CRC included
constexpr size_t kExtensionMinSize = 3;  // type and the next size
constexpr uint8_t kHeaderCrcExtension = 0x00;

uint16_t Read16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

bool ReadExactly(std::FILE* file, uint8_t* into, size_t n) {
  return n == 0 || std::fread(into, 1, n, file) == n;
}

// fseek takes a long, which may be 32 bits.
bool SeekFromStart(std::FILE* file, uint64_t offset) {
  if (std::fseek(file, 0, SEEK_SET) != 0) return false;
  for (uint64_t left = offset; left > 0;) {
    const long step = left > 0x40000000u ? 0x40000000L : static_cast<long>(left);
    if (std::fseek(file, step, SEEK_CUR) != 0) return false;
    left -= static_cast<uint64_t>(step);
  }
  return true;
}

// Level 1: the extended headers follow the base header, in the compressed size.
bool SkipLevel1Extensions(std::FILE* archive, uint16_t next, uint64_t& dataOffset, uint32_t& compressedSize,
                          uint64_t fileSize, std::string& error) {
  std::vector<uint8_t> extension;
  while (next != 0) {
    if (next < kExtensionMinSize || next > compressedSize || dataOffset + next > fileSize)
      return Fail(error, "malformed extended header");
    extension.resize(next);
    if (!ReadExactly(archive, extension.data(), next)) return Fail(error, "truncated extended header");
    compressedSize -= next;
    dataOffset += next;
    next = Read16(&extension[next - 2]);
  }
  return true;
}

// Level 2: the header's whole length comes first; its extended headers lie within it.
bool ReadLevel2(std::FILE* archive, const uint8_t* base, uint64_t headerStart, uint64_t fileSize,
                ArchiveMember& member, std::string& error) {
  const size_t length = Read16(base);
  if (length < kLevel2BaseBytes) return Fail(error, "malformed member header");
  if (headerStart + length > fileSize) return Fail(error, "truncated member header");
  std::vector<uint8_t> header(base, base + kLevel2BaseBytes);
  header.resize(length);
  if (!ReadExactly(archive, header.data() + kLevel2BaseBytes, length - kLevel2BaseBytes))
    return Fail(error, "truncated member header");
  member.crc = Read16(&header[kLevel2CrcOffset]);
  size_t at = kLevel2BaseBytes;
  for (size_t next = Read16(&header[kLevel2FirstExtensionSize]); next != 0;) {
    if (next < kExtensionMinSize || at + next > length) return Fail(error, "malformed extended header");
    if (header[at] == kHeaderCrcExtension && next >= kExtensionMinSize + 2) {
      const uint16_t stated = Read16(&header[at + 1]);
      header[at + 1] = header[at + 2] = 0;
      if (Crc16(header.data(), header.size()) != stated) return Fail(error, "member header CRC mismatch");
      header[at + 1] = static_cast<uint8_t>(stated);
      header[at + 2] = static_cast<uint8_t>(stated >> 8);
    }
    at += next;
    next = Read16(&header[at - 2]);
  }
  member.dataOffset = headerStart + length;
  return true;
}

}  // namespace

bool ReadArchiveMember(std::FILE* archive, uint64_t fileSize, uint32_t headerOffset, ArchiveMember& member,
                       std::string& error) {
  member = ArchiveMember();
  uint8_t base[kHeaderPrefixBytes + 255];
  if (headerOffset >= fileSize) return Fail(error, "truncated member header");
  if (!SeekFromStart(archive, headerOffset)) return Fail(error, "cannot read the archive");
  const int first = std::fgetc(archive);
  if (first == EOF) return Fail(error, "truncated member header");
  if (first == 0) return Fail(error, "end-of-archive mark instead of a member header");
  base[0] = static_cast<uint8_t>(first);
  if (!ReadExactly(archive, base + 1, kNameLengthOffset)) return Fail(error, "truncated member header");
  member.level = base[kLevelOffset];
  member.methodBytes.assign(reinterpret_cast<const char*>(base + kMethodOffset), kMethodLength);
  member.method = MethodOf(base + kMethodOffset);
  member.compressedSize = ReadLittleEndian32(base + kCompressedSizeOffset);
  member.originalSize = ReadLittleEndian32(base + kOriginalSizeOffset);

  if (member.level == 2) {
    if (!ReadExactly(archive, base + kNameLengthOffset + 1, kLevel2BaseBytes - kNameLengthOffset - 1))
      return Fail(error, "truncated member header");
    if (!ReadLevel2(archive, base, headerOffset, fileSize, member, error)) return false;
  } else if (member.level <= 1) {
    const size_t h = base[kHeaderSizeOffset];
    if (h + kHeaderPrefixBytes < kLevel0BaseBytes)
      return Fail(error, "member header size does not match its name length");
    if (!ReadExactly(archive, base + kNameLengthOffset + 1, h + kHeaderPrefixBytes - kNameLengthOffset - 1))
      return Fail(error, "truncated member header");
    const size_t nameLength = base[kNameLengthOffset];
    const size_t least = nameLength + (member.level == 0 ? kLevel0BaseBytes : kHeaderBytesBesideName + 2);
    if (h + kHeaderPrefixBytes < least)
      return Fail(error, "member header size does not match its name length");
    if (HeaderChecksum(base + kHeaderPrefixBytes, h) != base[kHeaderSumOffset])
      return Fail(error, "member header checksum mismatch");
    member.crc = Read16(base + kNameOffset + nameLength);
    member.dataOffset = headerOffset + h + kHeaderPrefixBytes;
    if (member.level == 1 && !SkipLevel1Extensions(archive, Read16(base + h), member.dataOffset,
                                                   member.compressedSize, fileSize, error))
      return false;
  } else {
    error = "header level " + std::to_string(member.level) + " is not supported";
    return false;
  }
  if (member.dataOffset + member.compressedSize > fileSize)
    return Fail(error, "the archive ends inside the member's data");
  if (!SeekFromStart(archive, member.dataOffset)) return Fail(error, "cannot read the archive");
  return true;
}

}  // namespace lzh
