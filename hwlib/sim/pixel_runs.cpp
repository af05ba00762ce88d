#include "pixel_runs.h"

#include <algorithm>

namespace hwsim {

bool ColourRange::Contains(uint32_t rgb) const {
  for (int shift = 0; shift <= 16; shift += 8) {
    uint32_t c = (rgb >> shift) & 0xFF;
    uint32_t a = (low >> shift) & 0xFF, b = (high >> shift) & 0xFF;
    if (c < std::min(a, b) || c > std::max(a, b)) return false;
  }
  return true;
}

std::vector<PixelRect> PixelRuns(const uint32_t* pixels, int width, int height, const PixelRect& area,
                                 const ColourRange& range, bool inRange) {
  std::vector<PixelRect> runs;
  int left = std::max(area.left, 0), right = std::min(area.right, width);
  int top = std::max(area.top, 0), bottom = std::min(area.bottom, height);
  for (int y = top; y < bottom; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * width;
    int x = left;
    while (x < right) {
      while (x < right && range.Contains(row[x] & 0xFFFFFF) != inRange) ++x;
      int start = x;
      while (x < right && range.Contains(row[x] & 0xFFFFFF) == inRange) ++x;
      if (x > start) runs.push_back({start, y, x, y + 1});
    }
  }
  return runs;
}

}  // namespace hwsim
