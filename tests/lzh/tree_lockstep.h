// Drives the encoder's match tree and the plain tree side by side over one input, the way
// the encoder moves through its window (first fill, a move at 16384, refills), and tells
// the first position where their reported matches differ.
#ifndef LZH_TREE_LOCKSTEP_H
#define LZH_TREE_LOCKSTEP_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "match_tree.h"
#include "reference_match_tree.h"

namespace lzh_test {

// Empty when both trees report the same length and position at every position.
inline std::string FirstTreeDisagreement(const uint8_t* input, size_t size) {
  lzh::MatchTree* const tree_ = lzh::MatchTree::Instance();
  if (tree_ == nullptr) return "the match tree's memory cannot be had";
  lzh::MatchTree& tree = *tree_;
  tree.Reset();
  ReferenceMatchTree plain;
  uint8_t* const windows[] = {tree.window(), plain.window()};
  size_t read = 0;
  const auto fill = [&](int at, int n) {
    const size_t got = std::min(static_cast<size_t>(n), size - read);
    for (uint8_t* window : windows) std::memcpy(window + at, input + read, got);
    read += got;
    return static_cast<int>(got);
  };

  int rem = fill(lzh::kWindowCurrentStart, lzh::kFirstFill);
  int pos = lzh::kWindowCurrentStart;
  int len = 0;
  int mpos = 0;
  int plainLen = 0;
  int plainMpos = 0;
  tree.InsertPosition(pos, len, mpos);
  plain.Insert(pos, plainLen, plainMpos);
  for (size_t at = 0;; ++at) {
    if (len != plainLen || mpos != plainMpos) {
      return "input byte " + std::to_string(at) + ": length " + std::to_string(len) + " at " +
             std::to_string(mpos) + ", the plain tree's " + std::to_string(plainLen) + " at " +
             std::to_string(plainMpos);
    }
    if (len > rem) len = plainLen = rem;
    if (--rem <= 0) return std::string();
    if (++pos == lzh::kWindowEnd) {
      for (uint8_t* window : windows) std::memmove(window, window + lzh::kDictionarySize, lzh::kFirstFill);
      rem += fill(lzh::kFirstFill, lzh::kDictionarySize);
      pos = lzh::kWindowCurrentStart;
    }
    tree.RemovePosition(pos);
    tree.InsertPosition(pos, len, mpos);
    plain.Remove(pos);
    plain.Insert(pos, plainLen, plainMpos);
  }
}

}  // namespace lzh_test

#endif
