#include "lzh/crc16.h"

namespace lzh {
namespace {

// Built at first use, as the reflected table of polynomial 0xA001.
const uint16_t* Crc16Table() {
  static uint16_t table[256];
  static bool built = false;
  if (!built) {
    for (unsigned i = 0; i < 256; ++i) {
      uint16_t v = static_cast<uint16_t>(i);
      for (int bit = 0; bit < 8; ++bit)
        v = (v & 1) ? static_cast<uint16_t>((v >> 1) ^ 0xA001) : static_cast<uint16_t>(v >> 1);
      table[i] = v;
    }
    built = true;
  }
  return table;
}

}  // namespace

uint16_t Crc16(const uint8_t* data, size_t size, uint16_t crc) {
  const uint16_t* table = Crc16Table();
  for (size_t i = 0; i < size; ++i) crc = static_cast<uint16_t>(table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8));
  return crc;
}

}  // namespace lzh
