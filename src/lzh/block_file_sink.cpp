#include "byte_stream.h"
#include "codec_memory.h"

namespace lzh {
namespace {

// One block for the process, obtained at first use, as all of the codec's memory is.
uint8_t* OutputBlock() {
  static uint8_t* block = static_cast<uint8_t*>(AllocateCodecMemory(BlockFileSink::kBlockBytes));
  return block;
}

}  // namespace

// The stream's own buffer would split each block in two writes: it is left out. Called before
// anything is written to the stream, as setvbuf must be.
BlockFileSink::BlockFileSink(std::FILE* file) : file_(file), block_(OutputBlock()) {
  if (block_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);
}

void BlockFileSink::Write(const uint8_t* data, size_t n) {
  if (block_ == nullptr) {
    std::fwrite(data, 1, n, file_);
    return;
  }
  while (n > 0) {
    size_t take = kBlockBytes - used_;
    if (take > n) take = n;
    std::memcpy(block_ + used_, data, take);
    used_ += take;
    data += take;
    n -= take;
    if (used_ == kBlockBytes) Flush();
  }
}

void BlockFileSink::Flush() {
  if (used_ == 0) return;
  std::fwrite(block_, 1, used_, file_);
  used_ = 0;
}

}  // namespace lzh
