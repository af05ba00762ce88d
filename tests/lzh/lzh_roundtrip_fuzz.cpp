// Fuzzes the encoder: whatever the input, the member must decode to it byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"
#include "lzh/member_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> member = lzh::BuildLh5Member(data, size, "fuzz.bin", 0x4000, 0);
  std::vector<uint8_t> out;
  std::string error;
  if (!lzh::DecodeLh5Member(member.data(), member.size(), out, error)) __builtin_trap();
  if (out.size() != size || (size != 0 && !std::equal(out.begin(), out.end(), data))) __builtin_trap();
  return 0;
}
