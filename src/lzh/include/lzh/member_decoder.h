// Decoding one LHA level-1 member held in memory, without ending the process.
#ifndef LZH_MEMBER_DECODER_H
#define LZH_MEMBER_DECODER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lzh {

// Decodes the member whose header starts at member[0] (at most `available` bytes may be read):
// "-lh0-", "-lh4-", "-lh5-". Never reads or writes out of bounds; returns false with a one-line
// reason in `error` on a malformed header, truncated or corrupt data. Does not check the CRC.
bool DecodeLh5Member(const uint8_t* member, size_t available, std::vector<uint8_t>& out, std::string& error);

}  // namespace lzh

#endif
