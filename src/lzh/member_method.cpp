/*
 * Maps a member's five method bytes to a method, decided by the fourth once the other four match,
 * and a method to its dictionary bits.
 */
#include "member_method.h"

#include "lh5_format.h"

namespace lzh {

MemberMethod MethodOf(const uint8_t* m) {
  if (m[0] != '-' || m[1] != 'l' || m[2] != 'h' || m[4] != '-') return MemberMethod::kUnknown;
  switch (m[3]) {
    case '0':
      return MemberMethod::kStored;
    case '4':
      return MemberMethod::kLh4;
    case '5':
      return MemberMethod::kLh5;
    default:
      return MemberMethod::kUnknown;
  }
}

int DictionaryBitsOf(MemberMethod method) {
  return method == MemberMethod::kLh4 ? kLh4DictionaryBits : kLh5DictionaryBits;
}

}  // namespace lzh
