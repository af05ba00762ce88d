// The checksum of member data, kept in the header and checked after extracting.
#ifndef LZH_CRC16_H
#define LZH_CRC16_H

#include <cstddef>
#include <cstdint>

namespace lzh {

// CRC-16/ARC (reflected 0xA001, start 0, no final inversion), continuing from `crc`.
uint16_t Crc16(const uint8_t* data, size_t size, uint16_t crc = 0);

}  // namespace lzh

#endif
