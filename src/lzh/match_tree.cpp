#include "match_tree.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "codec_memory.h"

namespace lzh {

MatchTree* MatchTree::Instance() {
  static MatchTree* tree = nullptr;
  if (tree == nullptr) {
    void* memory = AllocateCodecMemory(sizeof(MatchTree));
    if (memory == nullptr) return nullptr;
    tree = new (memory) MatchTree();
    std::memset(tree->window_, 0, sizeof(tree->window_));
  }
  return tree;
}

void MatchTree::Reset() {
  std::memset(window_, 0, sizeof(window_));
  for (int root = kDictionarySize; root < kNodeCount; ++root) {
    depth_[root] = 1;
    position_[root] = 0;
  }
  for (int leaf = kDictionarySize; leaf < kLeafEnd; ++leaf) link_[leaf].parent = 0;
  freeNode_ = 1;
  for (int node = 1; node < kDictionarySize - 1; ++node) link_[node].next = static_cast<uint16_t>(node + 1);
  link_[kDictionarySize - 1].next = 0;
  for (int slot = kLeafEnd; slot < kLeafEnd + kSlotCount; ++slot) link_[slot].next = 0;
}

// A parent holds at most one child per byte, so the first child of q in the chain is it.
int MatchTree::Child(int q, int c) {
  int r = link_[Slot(q, c)].next;
  link_[0].parent = static_cast<uint16_t>(q);  // stops the walk at 0
  while (link_[r].parent != q) r = link_[r].next;
  return r;
}

void MatchTree::AddChild(int q, int c, int r) {
  const int h = Slot(q, c);
  const int t = link_[h].next;
  link_[h].next = static_cast<uint16_t>(r);
  link_[r].next = static_cast<uint16_t>(t);
  prev_[t] = static_cast<uint16_t>(r);
  prev_[r] = static_cast<uint16_t>(h);
  link_[r].parent = static_cast<uint16_t>(q);
  childCount_[q]++;
  childXor_[q] ^= static_cast<uint16_t>(r);
}

void MatchTree::Split(int r, int pos, int mpos, int len) {
  const int n = freeNode_;
  freeNode_ = link_[n].next;
  childCount_[n] = 0;
  childXor_[n] = 0;
  int t = prev_[r];
  prev_[n] = static_cast<uint16_t>(t);
  link_[t].next = static_cast<uint16_t>(n);
  t = link_[r].next;
  link_[n].next = static_cast<uint16_t>(t);
  prev_[t] = static_cast<uint16_t>(n);
  link_[n].parent = link_[r].parent;
  childXor_[link_[r].parent] ^= static_cast<uint16_t>(r ^ n);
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
    while ((q = link_[r].parent) == 0) r = link_[r].next;
    while (depth_[q] >= len) {
      r = q;
      q = link_[q].parent;
    }
    int t = q;
    while (position_[t] & kPendingFlag) {
      position_[t] = static_cast<uint16_t>(pos);
      t = link_[t].parent;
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
  link_[t].next = static_cast<uint16_t>(pos);
  t = link_[r].next;
  link_[pos].next = static_cast<uint16_t>(t);
  prev_[t] = static_cast<uint16_t>(pos);
  link_[pos].parent = static_cast<uint16_t>(q);
  childXor_[q] ^= static_cast<uint16_t>(r ^ pos);
  link_[r].parent = 0;
  link_[r].next = static_cast<uint16_t>(pos);
}

void MatchTree::RemovePosition(int pos) {
  if (link_[pos].parent == 0) return;
  int r = prev_[pos];
  int s = link_[pos].next;
  link_[r].next = static_cast<uint16_t>(s);
  prev_[s] = static_cast<uint16_t>(r);
  r = link_[pos].parent;
  link_[pos].parent = 0;
  if (r >= kDictionarySize) return;
  childXor_[r] ^= static_cast<uint16_t>(pos);
  if (--childCount_[r] > 1) return;

  // r is left with one child and goes; its newest position moves up the pending chain.
  int t = position_[r] & ~kPendingFlag;
  if (t >= pos) t -= kDictionarySize;
  s = t;
  int q = link_[r].parent;
  int u;
  while ((u = position_[q]) & kPendingFlag) {
    u &= ~kPendingFlag;
    if (u >= pos) u -= kDictionarySize;
    if (u > s) s = u;
    position_[q] = static_cast<uint16_t>(s | kDictionarySize);
    q = link_[q].parent;
  }
  if (q < kDictionarySize) {
    if (u >= pos) u -= kDictionarySize;
    if (u > s) s = u;
    position_[q] = static_cast<uint16_t>(s | kDictionarySize | kPendingFlag);
  }

  // The xor of r's children is now its one child: the same node the lookup by the byte of
  // r's newest string after r's depth finds, since that string runs through r and r has no
  // other child. No slot, window byte or chain walk is needed.
  s = childXor_[r];
  t = prev_[s];
  u = link_[s].next;
  link_[t].next = static_cast<uint16_t>(u);
  prev_[u] = static_cast<uint16_t>(t);
  t = prev_[r];
  link_[t].next = static_cast<uint16_t>(s);
  prev_[s] = static_cast<uint16_t>(t);
  t = link_[r].next;
  prev_[t] = static_cast<uint16_t>(s);
  link_[s].next = static_cast<uint16_t>(t);
  link_[s].parent = link_[r].parent;
  childXor_[link_[r].parent] ^= static_cast<uint16_t>(r ^ s);
  link_[r].parent = 0;
  link_[r].next = static_cast<uint16_t>(freeNode_);
  freeNode_ = r;
}

}  // namespace lzh
