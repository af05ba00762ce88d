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
  // Gets the window and tables once per process; ends the process on failure.
  static MatchTree& Instance();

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
  static constexpr int kSlotCount = 12528;                  // child-lookup chain heads
  static constexpr uint16_t kPendingFlag = 0x8000;

  static int Slot(int q, int c) { return kLeafEnd + q + (c << (kDictionaryBits - 9)); }

  uint8_t window_[kWindowSize];
  uint8_t depth_[kNodeCount];
  uint8_t childCount_[kNodeCount];
  uint16_t position_[kNodeCount];
  uint16_t parent_[kLeafEnd];
  uint16_t prev_[kLeafEnd];
  uint16_t next_[kLeafEnd + kSlotCount];
  int freeNode_ = 0;
};

}  // namespace lzh

#endif
