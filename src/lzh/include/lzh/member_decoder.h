// Decoding one LHA level-1 member held in memory, without ending the process.
#ifndef LZH_MEMBER_DECODER_H
#define LZH_MEMBER_DECODER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lzh {

// Decodes the member whose header starts at member[0] (at most `available` bytes may be read):
// "-lh0-", "-lh4-", "-lh5-". Never reads or writes out of bounds; returns false with a one-line
// reason in `error` on a malformed header, truncated or corrupt data. Does not check the CRC.
bool DecodeLh5Member(const uint8_t* member, size_t available, std::vector<uint8_t>& out, std::string& error);

// The same decoding, handing the data to `sink` piece by piece (at most one ring's worth at a
// time), so that a caller that only needs its size or CRC never holds it whole.
using PieceSink = std::function<void(const uint8_t* piece, size_t size)>;
bool DecodeMemberPieces(const uint8_t* member, size_t available, const PieceSink& sink, std::string& error);

}  // namespace lzh

#endif
