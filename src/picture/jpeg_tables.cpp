#include "jpeg_tables.h"

namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kHuffmanTables = 0xC4;
constexpr uint8_t kFirstRestart = 0xD0;
constexpr uint8_t kLastRestart = 0xD7;
constexpr int kCodeLengths = 16;
constexpr int kMostCodes = 256;

// The segment's tables: class and number byte, 16 counts of codes by length, the symbols.
bool TablesFit(const uint8_t* segment, size_t length) {
  size_t at = 0;
  while (at < length) {
    if (length - at < 1 + kCodeLengths) return false;
    int codes = 0;
    for (int i = 0; i < kCodeLengths; ++i) codes += segment[at + 1 + i];
    if (codes > kMostCodes) return false;
    at += 1 + kCodeLengths + static_cast<size_t>(codes);
  }
  return at == length;
}

// Past entropy-coded data: to the next marker that is neither a stuffed 0xFF 0x00 nor a
// restart marker.
size_t SkipScanData(const uint8_t* data, size_t size, size_t at) {
  while (at + 1 < size) {
    if (data[at] == kMarker) {
      const uint8_t next = data[at + 1];
      if (next != 0 && next != kMarker && (next < kFirstRestart || next > kLastRestart)) return at;
    }
    ++at;
  }
  return size;
}

}  // namespace

bool JpegHuffmanTablesFit(const uint8_t* data, size_t size) {
  if (size < 2 || data[0] != kMarker || data[1] != kStartOfImage) return true;
  size_t at = 2;
  while (at + 4 <= size) {
    // The decoder passes over bytes between segments to the next 0xFF, and over fill bytes.
    const uint8_t marker = data[at + 1];
    if (data[at] != kMarker || marker == kMarker) {
      ++at;
      continue;
    }
    if (marker == kEndOfImage) return true;
    const size_t length = static_cast<size_t>(data[at + 2] << 8 | data[at + 3]);
    if (length < 2) return true;
    const size_t body = at + 4;
    const size_t bodyLength = length - 2;
    if (marker == kHuffmanTables && (bodyLength > size - body || !TablesFit(data + body, bodyLength)))
      return false;
    at = body + bodyLength;
    if (marker == kStartOfScan) at = SkipScanData(data, size, at);
  }
  return true;
}
