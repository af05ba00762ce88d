#include "median_cut.h"

#include <algorithm>

#include "nearest_colour.h"

namespace {

constexpr int kRefinements = 2;
constexpr size_t kMostExactColours = 32768;  // more are gathered into cells
constexpr int kCellBits = 6;                 // a channel, 4 levels a cell

int Channel(uint32_t rgb, int channel) { return static_cast<int>(rgb >> (16 - 8 * channel)) & 0xFF; }

// Pixel-weighted sums over colours, from which mean and squared error follow.
struct Sums {
  double count = 0;
  double sum[3] = {};
  double squares = 0;

  void Add(const ColourCount& colour) {
    count += colour.count;
    for (int c = 0; c < 3; ++c) {
      const double value = Channel(colour.rgb, c);
      sum[c] += value * colour.count;
      squares += value * value * colour.count;
    }
  }
  double Error() const {
    if (count == 0) return 0;
    double error = squares;
    for (double s : sum) error -= s * s / count;
    return error;
  }
};

// A run of colours [begin, end) with where it would best be split.
struct Box {
  size_t begin;
  size_t end;
  double error;
  size_t split;  // colours [begin, split) and [split, end) after sorting by `axis`
  int axis;
};

Box MakeBox(std::vector<ColourCount>& colours, size_t begin, size_t end) {
  Sums whole;
  double channelSquares[3] = {};
  for (size_t i = begin; i < end; ++i) {
    whole.Add(colours[i]);
    for (int c = 0; c < 3; ++c) {
      const double value = Channel(colours[i].rgb, c);
      channelSquares[c] += value * value * colours[i].count;
    }
  }
  Box box{begin, end, whole.Error(), begin, 0};
  if (end - begin < 2) return box;
  double widest = -1;
  for (int c = 0; c < 3; ++c) {
    const double variance = channelSquares[c] - whole.sum[c] * whole.sum[c] / whole.count;
    if (variance > widest) {
      widest = variance;
      box.axis = c;
    }
  }
  const int axis = box.axis;
  std::sort(colours.begin() + static_cast<long>(begin), colours.begin() + static_cast<long>(end),
            [axis](const ColourCount& a, const ColourCount& b) {
              return Channel(a.rgb, axis) != Channel(b.rgb, axis)
                         ? Channel(a.rgb, axis) < Channel(b.rgb, axis)
                         : a.rgb < b.rgb;
            });
  // The split between two different values of the axis that leaves the least error.
  Sums left;
  double best = -1;
  for (size_t i = begin; i + 1 < end; ++i) {
    left.Add(colours[i]);
    if (Channel(colours[i].rgb, axis) == Channel(colours[i + 1].rgb, axis)) continue;
    Sums right;
    right.count = whole.count - left.count;
    for (int c = 0; c < 3; ++c) right.sum[c] = whole.sum[c] - left.sum[c];
    right.squares = whole.squares - left.squares;
    const double error = left.Error() + right.Error();
    if (best < 0 || error < best) {
      best = error;
      box.split = i + 1;
    }
  }
  if (best < 0) box.split = begin;  // one value along the widest axis: a single colour
  return box;
}

uint8_t Rounded(double value) { return static_cast<uint8_t>(std::min(255.0, std::max(0.0, value + 0.5))); }

void MeanInto(const Sums& sums, uint8_t entry[3]) {
  for (int c = 0; c < 3; ++c) entry[c] = Rounded(sums.sum[c] / sums.count);
}

// Moves each entry to the mean of the colours nearest to it; an entry no colour is nearest
// to stays.
void Refine(const std::vector<ColourCount>& colours, int count, uint8_t palette[][3]) {
  NearestColour nearest(palette, count);
  std::vector<Sums> clusters(static_cast<size_t>(count));
  for (const ColourCount& colour : colours) {
    clusters[static_cast<size_t>(
                 nearest.Find(Channel(colour.rgb, 0), Channel(colour.rgb, 1), Channel(colour.rgb, 2)))]
        .Add(colour);
  }
  for (int i = 0; i < count; ++i)
    if (clusters[static_cast<size_t>(i)].count > 0) MeanInto(clusters[static_cast<size_t>(i)], palette[i]);
}

// The colours gathered into cells of 2^(8 - kCellBits) levels a channel, each cell as the
// pixel-weighted mean of its colours. A photo has nearly as many colours as pixels; its
// palette is chosen from the cells many times faster, and the diffusion still works from the
// exact colours. Pictures of fewer colours, such as drawn gradients, keep them all.
std::vector<ColourCount> GatherIntoCells(const std::vector<ColourCount>& colours) {
  constexpr int shift = 8 - kCellBits;
  std::vector<Sums> cells(1u << (3 * kCellBits));
  for (const ColourCount& colour : colours) {
    uint32_t cell = 0;
    for (int c = 0; c < 3; ++c)
      cell = cell << kCellBits | static_cast<uint32_t>(Channel(colour.rgb, c) >> shift);
    cells[cell].Add(colour);
  }
  std::vector<ColourCount> gathered;
  for (const Sums& cell : cells) {
    if (cell.count == 0) continue;
    uint8_t mean[3];
    MeanInto(cell, mean);
    gathered.push_back({static_cast<uint32_t>(mean[0]) << 16 | static_cast<uint32_t>(mean[1]) << 8 | mean[2],
                        static_cast<uint32_t>(cell.count)});
  }
  return gathered;
}

}  // namespace

std::vector<ColourCount> CountColours(const RgbPicture& picture) {
  const size_t pixels = picture.rgb.size() / 3;
  std::vector<uint32_t> packed(pixels);
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* p = &picture.rgb[i * 3];
    packed[i] = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
  std::sort(packed.begin(), packed.end());
  std::vector<ColourCount> colours;
  for (uint32_t rgb : packed) {
    if (colours.empty() || colours.back().rgb != rgb) colours.push_back({rgb, 0});
    ++colours.back().count;
  }
  return colours;
}

int ChoosePalette(const std::vector<ColourCount>& exact, int maxColours, uint8_t palette[][3]) {
  std::vector<ColourCount> colours = exact.size() > kMostExactColours ? GatherIntoCells(exact) : exact;
  if (colours.empty()) return 0;
  std::vector<Box> boxes{MakeBox(colours, 0, colours.size())};
  while (static_cast<int>(boxes.size()) < maxColours) {
    auto widest = std::max_element(boxes.begin(), boxes.end(),
                                   [](const Box& a, const Box& b) { return a.error < b.error; });
    if (widest->split == widest->begin) break;  // every box is a single colour
    const Box box = *widest;
    *widest = MakeBox(colours, box.begin, box.split);
    boxes.push_back(MakeBox(colours, box.split, box.end));
  }
  const int count = static_cast<int>(boxes.size());
  for (int i = 0; i < count; ++i) {
    Sums sums;
    for (size_t k = boxes[static_cast<size_t>(i)].begin; k < boxes[static_cast<size_t>(i)].end; ++k)
      sums.Add(colours[k]);
    MeanInto(sums, palette[i]);
  }
  for (int round = 0; round < kRefinements; ++round) Refine(colours, count, palette);
  return count;
}
