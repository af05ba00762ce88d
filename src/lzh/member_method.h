// Which member methods the extractor knows.
#ifndef LZH_MEMBER_METHOD_H
#define LZH_MEMBER_METHOD_H

#include <cstdint>

namespace lzh {

enum class MemberMethod { kUnknown, kStored, kLh4, kLh5 };

// The five method bytes "-lh0-", "-lh4-" or "-lh5-".
MemberMethod MethodOf(const uint8_t* methodBytes);

// Dictionary size of a compressed method, in bits.
int DictionaryBitsOf(MemberMethod method);

}  // namespace lzh

#endif
