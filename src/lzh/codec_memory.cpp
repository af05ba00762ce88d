#include "codec_memory.h"

#include <cstdlib>

namespace lzh {
namespace {
size_t bytesInUse = 0;
}

void* AllocateCodecMemory(size_t size) {
  void* memory = std::malloc(size);
  if (memory != nullptr) bytesInUse += size;
  return memory;
}

size_t CodecMemoryInUse() { return bytesInUse; }

}  // namespace lzh
