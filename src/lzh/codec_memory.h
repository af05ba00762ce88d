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

}  // namespace lzh

#endif
