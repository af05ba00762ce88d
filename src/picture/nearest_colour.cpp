#include "nearest_colour.h"

#include <algorithm>

namespace {

constexpr uint32_t kCacheBits = 16;
constexpr uint32_t kEmpty = 0xFFFFFFFF;  // no 24-bit colour has this key

uint32_t Pack(int red, int green, int blue) {
  return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
}

}  // namespace

NearestColour::NearestColour(const uint8_t (*palette)[3], int count)
    : cacheKeys_(1u << kCacheBits, kEmpty), cacheIndexes_(1u << kCacheBits, 0) {
  for (int i = 0; i < count; ++i) byRed_.push_back({palette[i][0], palette[i][1], palette[i][2], i});
  std::stable_sort(byRed_.begin(), byRed_.end(),
                   [](const Entry& a, const Entry& b) { return a.red < b.red; });
}

int NearestColour::Find(int red, int green, int blue) {
  const uint32_t key = Pack(red, green, blue);
  const uint32_t slot = (key * 2654435761u) >> (32 - kCacheBits);
  if (cacheKeys_[slot] == key) return cacheIndexes_[slot];
  const int index = Search(red, green, blue);
  cacheKeys_[slot] = key;
  cacheIndexes_[slot] = static_cast<uint8_t>(index);
  return index;
}

// Walks outwards from the entries of the nearest red; once the red difference alone is
// as large as the best distance, nothing further out can be nearer.
int NearestColour::Search(int red, int green, int blue) const {
  const auto start = std::lower_bound(byRed_.begin(), byRed_.end(), red,
                                      [](const Entry& entry, int value) { return entry.red < value; });
  int best = 1 << 30;
  int bestIndex = 0;
  auto consider = [&](const Entry& entry) {
    const int dr = entry.red - red, dg = entry.green - green, db = entry.blue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best || (distance == best && entry.index < bestIndex)) {
      best = distance;
      bestIndex = entry.index;
    }
  };
  auto up = start;
  auto down = start;
  while (up != byRed_.end() || down != byRed_.begin()) {
    bool went = false;
    if (up != byRed_.end()) {
      const int dr = up->red - red;
      if (dr * dr <= best) {
        consider(*up++);
        went = true;
      } else {
        up = byRed_.end();
      }
    }
    if (down != byRed_.begin()) {
      const int dr = red - (down - 1)->red;
      if (dr * dr <= best) {
        consider(*--down);
        went = true;
      } else {
        down = byRed_.begin();
      }
    }
    if (!went) break;
  }
  return bestIndex;
}
