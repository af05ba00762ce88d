// Turns a picture's pixels into rectangles, one per run of chosen pixels in a row: the
// building blocks of a window region.
#ifndef HWSIM_PIXEL_RUNS_H
#define HWSIM_PIXEL_RUNS_H

#include <cstdint>
#include <vector>

namespace hwsim {

struct PixelRect {
  int left, top, right, bottom;  // right and bottom exclusive
};

// A pixel as 0x00RRGGBB.
struct ColourRange {
  uint32_t low, high;  // per channel, inclusive
  bool Contains(uint32_t rgb) const;
};

// Runs of the pixels inside [left, right) x [top, bottom) of a top-down picture (pixels
// width x height, rows of width values) whose colour lies in range (inside true) or outside
// it (inside false).
std::vector<PixelRect> PixelRuns(const uint32_t* pixels, int width, int height, const PixelRect& area,
                                 const ColourRange& range, bool inRange);

}  // namespace hwsim

#endif
