#include "lzh/crc16.h"

namespace lzh {
namespace {

constexpr int kSlices = 8;

// Built at first use: table[0] is the reflected table of polynomial 0xA001; table[k][b] is
// the value of byte b followed by k zero bytes, so eight bytes take eight independent
// lookups instead of a chain of eight.
const uint16_t (*Crc16Tables())[256] {
  static uint16_t table[kSlices][256];
  static bool built = false;
  if (!built) {
    for (unsigned i = 0; i < 256; ++i) {
      uint16_t v = static_cast<uint16_t>(i);
      for (int bit = 0; bit < 8; ++bit)
        v = (v & 1) ? static_cast<uint16_t>((v >> 1) ^ 0xA001) : static_cast<uint16_t>(v >> 1);
      table[0][i] = v;
    }
    for (int k = 1; k < kSlices; ++k) {
      for (unsigned i = 0; i < 256; ++i) {
        const uint16_t v = table[k - 1][i];
        table[k][i] = static_cast<uint16_t>(table[0][v & 0xFF] ^ (v >> 8));
      }
    }
    built = true;
  }
  return table;
}

}  // namespace

uint16_t Crc16(const uint8_t* data, size_t size, uint16_t crc) {
  const uint16_t(*table)[256] = Crc16Tables();
  size_t i = 0;
  for (; i + kSlices <= size; i += kSlices) {
    const uint8_t* p = data + i;
    crc = static_cast<uint16_t>(table[7][(crc ^ p[0]) & 0xFF] ^ table[6][((crc >> 8) ^ p[1]) & 0xFF] ^
                                table[5][p[2]] ^ table[4][p[3]] ^ table[3][p[4]] ^ table[2][p[5]] ^
                                table[1][p[6]] ^ table[0][p[7]]);
  }
  for (; i < size; ++i) crc = static_cast<uint16_t>(table[0][(crc ^ data[i]) & 0xFF] ^ (crc >> 8));
  return crc;
}

}  // namespace lzh
