// A peer's archive member moved into the one-level layout the codec reads: level-1 header
// without extended headers, the peer's compressed data unchanged.
#ifndef LZH_PEER_MEMBER_H
#define LZH_PEER_MEMBER_H

#include <cstdint>
#include <string>
#include <vector>

#include "lzh/member_header.h"

namespace lzh_test {

// The first member of archive (level 1 or 2), its method bytes in `method`; crc is stored as
// the member's CRC.
inline std::vector<uint8_t> RewrapPeerMember(const std::vector<uint8_t>& archive, uint16_t crc,
                                             std::string& method) {
  method.assign(archive.begin() + 2, archive.begin() + 7);
  uint32_t compressed = lzh::ReadLittleEndian32(&archive[7]);
  const uint32_t original = lzh::ReadLittleEndian32(&archive[11]);
  size_t data;
  if (archive[20] == 2) {
    data = archive[0] | (archive[1] << 8);
  } else {
    data = archive[0] + 2u;
    for (size_t next = archive[data - 2] | (archive[data - 1] << 8); next != 0;) {
      if (archive[20] == 1) {
        compressed -= static_cast<uint32_t>(next);
      }
      data += next;
      next = archive[data - 2] | (archive[data - 1] << 8);
    }
  }
  std::vector<uint8_t> member(lzh::MemberHeaderBytes(4));
  lzh::FillMemberHeader(member.data(), method.c_str(), compressed, original, 0, 0, "peer", 4, crc);
  member.insert(member.end(), archive.begin() + static_cast<long>(data),
                archive.begin() + static_cast<long>(data + compressed));
  member.push_back(0);
  return member;
}

}  // namespace lzh_test

#endif
