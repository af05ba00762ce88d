// The one place the LH5 code obtains memory. Everything it gets is kept for the life of
// the process, so the total is also the codec's footprint.
#ifndef LZH_CODEC_MEMORY_H
#define LZH_CODEC_MEMORY_H

#include <cstddef>

namespace lzh {

// malloc that counts; nullptr on failure.
void* AllocateCodecMemory(size_t size);

// Bytes obtained so far by the encoder and the decoder together.
size_t CodecMemoryInUse();

// Refuses any request that would take the total past `bytes` (SIZE_MAX: no bound, as at the
// start), so that tests can follow the course of memory that cannot be had.
void LimitCodecMemory(size_t bytes);

}  // namespace lzh

#endif
