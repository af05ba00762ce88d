// In-memory access to single LHA level-1 members: build one the way the archive
// writer does, decode one without ending the process, and the checksum both use.
#ifndef LZH_MEMBER_BYTES_H
#define LZH_MEMBER_BYTES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bytes WriteLh5Archive would write for this input, without the final end-of-archive byte:
// level-1 header (stored name, Crc16, load address segment:offset) and the -lh5- stream, or the
// input unchanged as -lh0- when the encoder gives up. Same encoder, bit for bit.
// Empty when storedName is longer than 230 bytes or size does not fit in 32 bits.
std::vector<uint8_t> BuildLh5Member(const uint8_t* data, size_t size, const std::string& storedName,
                                    uint16_t loadSegment, uint16_t loadOffset);

// Decodes the member whose header starts at member[0] (at most `available` bytes may be read):
// "-lh0-", "-lh4-", "-lh5-". Never reads or writes out of bounds; returns false with a one-line
// reason in `error` on a malformed header, truncated or corrupt data. Does not check the CRC.
bool DecodeLh5Member(const uint8_t* member, size_t available, std::vector<uint8_t>& out, std::string& error);

// CRC-16/ARC (reflected 0xA001, start 0, no final inversion), continuing from `crc`.
uint16_t Crc16(const uint8_t* data, size_t size, uint16_t crc = 0);

#endif
