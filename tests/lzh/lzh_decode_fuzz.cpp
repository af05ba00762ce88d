// Fuzzes the status-returning member decoder. The input is framed: byte 0 picks the method,
// bytes 1 to 3 the stated original size, the rest is the member data. The input is also
// tried as a whole member, header included.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lzh/member_decoder.h"
#include "lzh/member_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  std::string error;
  lzh::DecodeLh5Member(data, size, out, error);
  if (size < 4) return 0;

  static const char* const kMethods[] = {"-lh5-", "-lh4-", "-lh5-", "-lh0-"};
  const char* method = kMethods[data[0] & 3];
  const uint32_t originalSize = (data[1] | (data[2] << 8) | (data[3] << 16)) & 0x3FFFF;
  std::vector<uint8_t> member(lzh::MemberHeaderBytes(1));
  lzh::FillMemberHeader(member.data(), method, static_cast<uint32_t>(size - 4), originalSize, 0x4000, 0, "f",
                        1, 0);
  member.insert(member.end(), data + 4, data + size);
  if (lzh::DecodeLh5Member(member.data(), member.size(), out, error) && out.size() != originalSize)
    __builtin_trap();
  return 0;
}
