#include "codec_memory.h"

#include <cstdint>
#include <cstdlib>

namespace lzh {
namespace {
size_t bytesInUse = 0;
size_t bytesAllowed = SIZE_MAX;
}  // namespace

void* AllocateCodecMemory(size_t size) {
  if (size > bytesAllowed - bytesInUse) return nullptr;
  void* memory = std::malloc(size);
  if (memory != nullptr) bytesInUse += size;
  return memory;
}

size_t CodecMemoryInUse() { return bytesInUse; }

void LimitCodecMemory(size_t bytes) { bytesAllowed = bytes; }

}  // namespace lzh
