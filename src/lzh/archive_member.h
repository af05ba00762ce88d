// Where a member's data lies in an LHA archive file, from a header of level 0, 1 or 2, read the
// way the archivers that write them lay them out: extended headers are skipped, a level-1
// member's compressed size counts them, a level-2 header's own CRC is checked when it has one.
#ifndef LZH_ARCHIVE_MEMBER_H
#define LZH_ARCHIVE_MEMBER_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "lzh/member_header.h"

namespace lzh {

struct ArchiveMember {
  unsigned level = 0;
  std::string methodBytes;
  MemberMethod method = MemberMethod::kUnknown;
  uint32_t compressedSize = 0;  // of the data alone
  uint32_t originalSize = 0;
  uint16_t crc = 0;
  uint64_t dataOffset = 0;  // from the start of the file
};

// Reads the member whose header starts at headerOffset of archive, a file of fileSize bytes, and
// leaves the file at the member's data. False with a one-line reason for an end-of-archive mark, a
// header that is cut short, malformed or of another level, a checksum that does not match, or data
// that would run past the end of the file. An unknown method is not a fault of the header.
bool ReadArchiveMember(std::FILE* archive, uint64_t fileSize, uint32_t headerOffset, ArchiveMember& member,
                       std::string& error);

}  // namespace lzh

#endif
