// The encoder over any byte source and sink; EncodeLh5 and the member builder use it.
#ifndef LZH_ENCODER_CORE_H
#define LZH_ENCODER_CORE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "byte_stream.h"
#include "lzh/encoder.h"

namespace lzh {

constexpr unsigned kItemBufferSize = 16384;
constexpr unsigned kSmallestItemBuffer = 4096;

// As EncodeLh5, over any source and sink.
bool EncodeLh5Stream(ByteSource& input, ByteSink& output, EncodeCounters& counters, std::string& error);

// Gets the item buffer, shrinking the size by a tenth after each failed try. Returns the
// size obtained, or 0 when even a size of kSmallestItemBuffer or more failed.
unsigned AllocateItemBuffer(void* (*allocate)(size_t), uint8_t** buffer);

// The item buffer size in force (known after the first run); 0 while the memory cannot be had.
unsigned ItemBufferSize();

}  // namespace lzh

#endif
