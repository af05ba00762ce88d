// The "-lh5-" encoder: LZSS over an 8192-byte dictionary, then static Huffman blocks.
#ifndef LZH_ENCODER_H
#define LZH_ENCODER_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace lzh {

// Kept by the caller and updated by the encoder.
struct EncodeCounters {
  uint32_t bytesRead = 0;     // input bytes read so far
  uint32_t bytesWritten = 0;  // bit-stream bytes written so far
  bool unpackable = false;    // a byte was refused: the stream would reach the input's size
  uint16_t crc = 0;           // Crc16 of the input read so far
};

// Reads `input` to its end and writes the "-lh5-" bit stream to `output` from its current
// position. `counters` must start zeroed. When `unpackable` is set on return the output is
// incomplete (never longer than the input) and the caller stores the input instead.
// Output errors are not checked here; test the stream when closing it. False with the reason
// kMessageOutOfMemory, nothing read or written, when the encoder's memory cannot be had (it is
// got at the first run and kept).
bool EncodeLh5(std::FILE* input, std::FILE* output, EncodeCounters& counters, std::string& error);

}  // namespace lzh

#endif
