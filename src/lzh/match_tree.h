// The encoder's dictionary: a window over the input and a tree of the strings that
// start at its positions, kept up to date one position at a time.
#ifndef LZH_MATCH_TREE_H
#define LZH_MATCH_TREE_H

#include <cstdint>

#include "lh5_format.h"

namespace lzh {

constexpr int kWindowSize = 2 * kDictionarySize + kMaxMatch;  // 16640
constexpr int kWindowCurrentStart = kDictionarySize;          // 8192
constexpr int kWindowEnd = 2 * kDictionarySize;               // 16384: the window moves here
constexpr int kFirstFill = kDictionarySize + kMaxMatch;       // 8448

class MatchTree {
 public:
  // The one tree, its window and tables got at the first call and kept; nullptr when the
  // memory cannot be had (a later call tries again).
  static MatchTree* Instance();

  // Starts a run: roots, free list and child slots anew; the window is cleared to zeros.
  void Reset();

  // Enters the string at window position pos and finds its longest earlier match.
  // len and mpos come in as the previous position's result and go out as pos's.
  void InsertPosition(int pos, int& len, int& mpos);

  // Takes the string at window position pos out of the dictionary.
  void RemovePosition(int pos);

  uint8_t* window() { return window_; }

  MatchTree(const MatchTree&) = delete;
  MatchTree& operator=(const MatchTree&) = delete;

 private:
  MatchTree() = default;

  int Child(int q, int c);
  void AddChild(int q, int c, int r);
  void Split(int r, int pos, int mpos, int len);

  static constexpr int kNodeCount = kDictionarySize + 256;  // inner nodes and roots
  static constexpr int kLeafEnd = 2 * kDictionarySize;      // leaves 8192 to 16383
  static constexpr int kSlotBits = 15;                      // child-lookup chain heads
  static constexpr int kSlotCount = 1 << kSlotBits;
  static constexpr uint16_t kPendingFlag = 0x8000;
  static_assert(kLeafEnd + kSlotCount <= 0x10000, "slot numbers are kept in 16-bit links");

  // Any slot works as long as one parent's children for different bytes get different
  // slots: a chain then holds at most one child of q, and what the tree reports never
  // depends on the slot. A multiplicative hash of q spreads the parents over the slots,
  // which keeps the chains short; the byte goes into the high bits, one slot per byte.
  static int Slot(int q, int c) {
    return kLeafEnd + static_cast<int>(((static_cast<uint32_t>(q) * 0x9E3779B1u) >> (32 - kSlotBits)) ^
                                       (static_cast<uint32_t>(c) << (kSlotBits - 8)));
  }

  // A lookup step reads a node's parent and then its next link: kept side by side.
  struct Link {
    uint16_t parent;  // 0 when not in the tree; unused for slots
    uint16_t next;    // next in the sibling chain; for a slot, its first node
  };

  uint8_t window_[kWindowSize];
  uint8_t depth_[kNodeCount];
  uint8_t childCount_[kNodeCount];
  uint16_t position_[kNodeCount];
  Link link_[kLeafEnd + kSlotCount];
  uint16_t prev_[kLeafEnd];
  uint16_t childXor_[kNodeCount];  // the numbers of an inner node's children xor'ed together
  int freeNode_ = 0;
};

}  // namespace lzh

#endif
