#include "match_tree.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "codec_memory.h"
#include "lzh/fatal_error.h"
#include "lzh/messages.h"

namespace lzh {

MatchTree& MatchTree::Instance() {
  static MatchTree* tree = nullptr;
  if (tree == nullptr) {
    void* memory = AllocateCodecMemory(sizeof(MatchTree));
    if (memory == nullptr) FatalError(kMessageOutOfMemory);
    tree = new (memory) MatchTree();
    std::memset(tree->window_, 0, sizeof(tree->window_));
  }
  return *tree;
}

void MatchTree::Reset() {
  std::memset(window_, 0, sizeof(window_));
  for (int root = kDictionarySize; root < kNodeCount; ++root) {
    depth_[root] = 1;
    position_[root] = 0;
  }
  for (int leaf = kDictionarySize; leaf < kLeafEnd; ++leaf) parent_[leaf] = 0;
  freeNode_ = 1;
  for (int node = 1; node < kDictionarySize - 1; ++node) next_[node] = static_cast<uint16_t>(node + 1);
  next_[kDictionarySize - 1] = 0;
  for (int slot = kLeafEnd; slot < kLeafEnd + kSlotCount; ++slot) next_[slot] = 0;
}

// A parent holds at most one child per byte, so the first child of q in the chain is it.
int MatchTree::Child(int q, int c) {
  int r = next_[Slot(q, c)];
  parent_[0] = static_cast<uint16_t>(q);  // stops the walk at 0
  while (parent_[r] != q) r = next_[r];
  return r;
}

void MatchTree::AddChild(int q, int c, int r) {
  const int h = Slot(q, c);
  const int t = next_[h];
  next_[h] = static_cast<uint16_t>(r);
  next_[r] = static_cast<uint16_t>(t);
  prev_[t] = static_cast<uint16_t>(r);
  prev_[r] = static_cast<uint16_t>(h);
  parent_[r] = static_cast<uint16_t>(q);
  childCount_[q]++;
}

void MatchTree::Split(int r, int pos, int mpos, int len) {
  const int n = freeNode_;
  freeNode_ = next_[n];
  childCount_[n] = 0;
  int t = prev_[r];
  prev_[n] = static_cast<uint16_t>(t);
  next_[t] = static_cast<uint16_t>(n);
  t = next_[r];
  next_[n] = static_cast<uint16_t>(t);
  prev_[t] = static_cast<uint16_t>(n);
  parent_[n] = parent_[r];
  depth_[n] = static_cast<uint8_t>(len);
  position_[n] = static_cast<uint16_t>(pos);
  AddChild(n, window_[mpos + len], r);
  AddChild(n, window_[pos + len], pos);
}

void MatchTree::InsertPosition(int pos, int& len, int& mpos) {
  int q;
  int r;
  if (len >= 4) {
    // The string one byte after the previous match shares len - 1 bytes with this one:
    // start from the deepest node above that leaf that is still shorter than that.
    --len;
    r = (mpos + 1) | kDictionarySize;
    while ((q = parent_[r]) == 0) r = next_[r];
    while (depth_[q] >= len) {
      r = q;
      q = parent_[q];
    }
    int t = q;
    while (position_[t] & kPendingFlag) {
      position_[t] = static_cast<uint16_t>(pos);
      t = parent_[t];
    }
    if (t < kDictionarySize) position_[t] = static_cast<uint16_t>(pos | kPendingFlag);
  } else {
    q = window_[pos] + kDictionarySize;
    const int c = window_[pos + 1];
    r = Child(q, c);
    if (r == 0) {
      AddChild(q, c, pos);
      len = 1;
      return;
    }
    len = 2;
  }
  for (;;) {
    int limit;
    if (r >= kDictionarySize) {
      limit = kMaxMatch;
      mpos = r;
    } else {
      limit = depth_[r];
      mpos = position_[r] & ~kPendingFlag;
    }
    if (mpos >= pos) mpos -= kDictionarySize;  // stored in the previous pass over the window
    const uint8_t* current = window_ + pos;
    const uint8_t* earlier = window_ + mpos;
    while (len < limit) {
      if (current[len] != earlier[len]) {
        Split(r, pos, mpos, len);
        return;
      }
      ++len;
    }
    if (len >= kMaxMatch) break;
    position_[r] = static_cast<uint16_t>(pos);
    q = r;
    r = Child(q, current[len]);
    if (r == 0) {
      AddChild(q, current[len], pos);
      return;
    }
    ++len;
  }
  // A full-length match: pos replaces leaf r, which remembers its replacement.
  int t = prev_[r];
  prev_[pos] = static_cast<uint16_t>(t);
  next_[t] = static_cast<uint16_t>(pos);
  t = next_[r];
  next_[pos] = static_cast<uint16_t>(t);
  prev_[t] = static_cast<uint16_t>(pos);
  parent_[pos] = static_cast<uint16_t>(q);
  parent_[r] = 0;
  next_[r] = static_cast<uint16_t>(pos);
}

void MatchTree::RemovePosition(int pos) {
  if (parent_[pos] == 0) return;
  int r = prev_[pos];
  int s = next_[pos];
  next_[r] = static_cast<uint16_t>(s);
  prev_[s] = static_cast<uint16_t>(r);
  r = parent_[pos];
  parent_[pos] = 0;
  if (r >= kDictionarySize || --childCount_[r] > 1) return;

  // r is left with one child and goes; its newest position moves up the pending chain.
  int t = position_[r] & ~kPendingFlag;
  if (t >= pos) t -= kDictionarySize;
  s = t;
  int q = parent_[r];
  int u;
  while ((u = position_[q]) & kPendingFlag) {
    u &= ~kPendingFlag;
    if (u >= pos) u -= kDictionarySize;
    if (u > s) s = u;
    position_[q] = static_cast<uint16_t>(s | kDictionarySize);
    q = parent_[q];
  }
  if (q < kDictionarySize) {
    if (u >= pos) u -= kDictionarySize;
    if (u > s) s = u;
    position_[q] = static_cast<uint16_t>(s | kDictionarySize | kPendingFlag);
  }

  s = Child(r, window_[t + depth_[r]]);
  t = prev_[s];
  u = next_[s];
  next_[t] = static_cast<uint16_t>(u);
  prev_[u] = static_cast<uint16_t>(t);
  t = prev_[r];
  next_[t] = static_cast<uint16_t>(s);
  prev_[s] = static_cast<uint16_t>(t);
  t = next_[r];
  prev_[t] = static_cast<uint16_t>(s);
  next_[s] = static_cast<uint16_t>(t);
  parent_[s] = parent_[r];
  parent_[r] = 0;
  next_[r] = static_cast<uint16_t>(freeNode_);
  freeNode_ = r;
}

}  // namespace lzh
