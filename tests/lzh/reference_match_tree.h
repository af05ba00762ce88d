// The match tree in its plainest form, child slots 16384 + q + 16 * c in one next-link
// table: the oracle that the encoder's tree, however it is kept, must agree with at every
// position.
#ifndef LZH_REFERENCE_MATCH_TREE_H
#define LZH_REFERENCE_MATCH_TREE_H

#include <cstdint>
#include <cstring>
#include <vector>

namespace lzh_test {

class ReferenceMatchTree {
 public:
  static constexpr int kDictionary = 8192;
  static constexpr int kLeafEnd = 16384;
  static constexpr int kMaxMatch = 256;

  ReferenceMatchTree()
      : window_(16640, 0),
        depth_(8448),
        count_(8448),
        position_(8448),
        parent_(kLeafEnd),
        prev_(kLeafEnd),
        next_(kLeafEnd + 12528) {
    for (int root = kDictionary; root < 8448; ++root) {
      depth_[root] = 1;
      position_[root] = 0;
    }
    free_ = 1;
    for (int node = 1; node < kDictionary - 1; ++node) next_[node] = static_cast<uint16_t>(node + 1);
  }

  uint8_t* window() { return window_.data(); }

  void Insert(int pos, int& len, int& mpos) {
    int q;
    int r;
    if (len >= 4) {
      --len;
      r = (mpos + 1) | kDictionary;
      while ((q = parent_[r]) == 0) r = next_[r];
      while (depth_[q] >= len) {
        r = q;
        q = parent_[q];
      }
      int t = q;
      while (position_[t] & 0x8000) {
        position_[t] = static_cast<uint16_t>(pos);
        t = parent_[t];
      }
      if (t < kDictionary) position_[t] = static_cast<uint16_t>(pos | 0x8000);
    } else {
      q = window_[pos] + kDictionary;
      const int c = window_[pos + 1];
      r = Child(q, c);
      if (r == 0) {
        Add(q, c, pos);
        len = 1;
        return;
      }
      len = 2;
    }
    for (;;) {
      int limit;
      if (r >= kDictionary) {
        limit = kMaxMatch;
        mpos = r;
      } else {
        limit = depth_[r];
        mpos = position_[r] & 0x7FFF;
      }
      if (mpos >= pos) mpos -= kDictionary;
      while (len < limit) {
        if (window_[pos + len] != window_[mpos + len]) {
          Split(r, pos, mpos, len);
          return;
        }
        ++len;
      }
      if (len >= kMaxMatch) break;
      position_[r] = static_cast<uint16_t>(pos);
      q = r;
      r = Child(q, window_[pos + len]);
      if (r == 0) {
        Add(q, window_[pos + len], pos);
        return;
      }
      ++len;
    }
    Replace(r, pos);
    parent_[pos] = static_cast<uint16_t>(q);
    parent_[r] = 0;
    next_[r] = static_cast<uint16_t>(pos);
  }

  void Remove(int pos) {
    if (parent_[pos] == 0) return;
    Unlink(pos);
    int r = parent_[pos];
    parent_[pos] = 0;
    if (r >= kDictionary || --count_[r] > 1) return;
    int t = position_[r] & 0x7FFF;
    if (t >= pos) t -= kDictionary;
    int s = t;
    int q = parent_[r];
    int u;
    while ((u = position_[q]) & 0x8000) {
      u &= 0x7FFF;
      if (u >= pos) u -= kDictionary;
      if (u > s) s = u;
      position_[q] = static_cast<uint16_t>(s | kDictionary);
      q = parent_[q];
    }
    if (q < kDictionary) {
      if (u >= pos) u -= kDictionary;
      if (u > s) s = u;
      position_[q] = static_cast<uint16_t>(s | kDictionary | 0x8000);
    }
    s = Child(r, window_[t + depth_[r]]);
    Unlink(s);
    Replace(r, s);
    parent_[s] = parent_[r];
    parent_[r] = 0;
    next_[r] = static_cast<uint16_t>(free_);
    free_ = r;
  }

 private:
  static int Slot(int q, int c) { return kLeafEnd + q + 16 * c; }

  int Child(int q, int c) {
    int r = next_[Slot(q, c)];
    parent_[0] = static_cast<uint16_t>(q);
    while (parent_[r] != q) r = next_[r];
    return r;
  }

  void Add(int q, int c, int r) {
    const int h = Slot(q, c);
    const int t = next_[h];
    next_[h] = static_cast<uint16_t>(r);
    next_[r] = static_cast<uint16_t>(t);
    prev_[t] = static_cast<uint16_t>(r);
    prev_[r] = static_cast<uint16_t>(h);
    parent_[r] = static_cast<uint16_t>(q);
    count_[q]++;
  }

  void Unlink(int n) {
    next_[prev_[n]] = next_[n];
    prev_[next_[n]] = prev_[n];
  }

  // n takes old's place in old's sibling chain.
  void Replace(int old, int n) {
    prev_[n] = prev_[old];
    next_[prev_[old]] = static_cast<uint16_t>(n);
    next_[n] = next_[old];
    prev_[next_[old]] = static_cast<uint16_t>(n);
  }

  void Split(int r, int pos, int mpos, int len) {
    const int n = free_;
    free_ = next_[n];
    count_[n] = 0;
    Replace(r, n);
    parent_[n] = parent_[r];
    depth_[n] = static_cast<uint8_t>(len);
    position_[n] = static_cast<uint16_t>(pos);
    Add(n, window_[mpos + len], r);
    Add(n, window_[pos + len], pos);
  }

  std::vector<uint8_t> window_;
  std::vector<uint8_t> depth_;
  std::vector<uint8_t> count_;
  std::vector<uint16_t> position_;
  std::vector<uint16_t> parent_;
  std::vector<uint16_t> prev_;
  std::vector<uint16_t> next_;
  int free_ = 0;
};

}  // namespace lzh_test

#endif
