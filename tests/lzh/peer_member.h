// A peer's archive member moved into the one-level layout the codec reads: level-1 header
// without extended headers, the peer's compressed data unchanged.
#ifndef LZH_PEER_MEMBER_H
#define LZH_PEER_MEMBER_H

#include <cstdint>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"
#include "lzh/crc16.h"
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

// Our -lh5- stream of data as the single member of an archive whose header has the given level,
// laid out as the peers write it: level 0 with the name in the base header; level 1 with the
// name in an extended header that the compressed size counts; level 2 with its header's CRC
// and the name in extended headers.
inline std::vector<uint8_t> MemberOfLevel(const std::vector<uint8_t>& data, unsigned level,
                                          const std::string& name) {
  const std::vector<uint8_t> ours = lzh::BuildLh5Member(data.data(), data.size(), "x", 0, 0);
  const std::vector<uint8_t> stream(ours.begin() + ours[0] + 2, ours.end());
  const uint16_t crc = lzh::Crc16(data.data(), data.size());
  std::vector<uint8_t> h;
  auto put16 = [&h](size_t v) {
    h.push_back(static_cast<uint8_t>(v));
    h.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto put32 = [&](size_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  const size_t nameExtension = 3 + name.size();
  put16(0);  // the size (and checksum), set below
  h.insert(h.end(), {'-', 'l', 'h', '5', '-'});
  put32(stream.size() + (level == 1 ? nameExtension : 0));
  put32(data.size());
  put32(0x5A8C3E00);  // a time stamp
  h.push_back(0x20);
  h.push_back(static_cast<uint8_t>(level));
  if (level == 2) {
    put16(crc);
    h.push_back('U');
    put16(5);  // the header CRC's extended header
    const size_t crcAt = h.size() + 1;
    h.insert(h.end(), {0x00, 0, 0});
    put16(nameExtension);
    h.push_back(0x01);
    h.insert(h.end(), name.begin(), name.end());
    put16(0);
    h[0] = static_cast<uint8_t>(h.size());
    h[1] = static_cast<uint8_t>(h.size() >> 8);
    const uint16_t headerCrc = lzh::Crc16(h.data(), h.size());
    h[crcAt] = static_cast<uint8_t>(headerCrc);
    h[crcAt + 1] = static_cast<uint8_t>(headerCrc >> 8);
  } else {
    h.push_back(static_cast<uint8_t>(level == 0 ? name.size() : 0));
    if (level == 0) h.insert(h.end(), name.begin(), name.end());
    put16(crc);
    if (level == 1) {
      h.push_back('U');
      put16(nameExtension);
    }
    h[0] = static_cast<uint8_t>(h.size() - 2);
    h[1] = lzh::HeaderChecksum(h.data() + 2, h[0]);
    if (level == 1) {
      h.push_back(0x01);
      h.insert(h.end(), name.begin(), name.end());
      put16(0);
    }
  }
  h.insert(h.end(), stream.begin(), stream.end());
  h.push_back(0);
  return h;
}

}  // namespace lzh_test

#endif
