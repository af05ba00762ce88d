#include "picture/scale_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

// Whole numbers only from the sRGB tables on: the Win32 program (x87) and the native one (SSE)
// then scale every picture to the same bytes, where floating point would differ in rare pixels.
namespace {

constexpr uint32_t kLinearMax = 65535;

double ToLinear(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

struct SrgbTables {
  uint16_t linear[256];    // each sRGB level in linear light, 0..kLinearMax
  uint32_t threshold[256];  // the least linear value that encodes as each level (0 for level 0)
  SrgbTables() {
    for (int level = 0; level < 256; ++level) {
      linear[level] = static_cast<uint16_t>(std::lround(ToLinear(level / 255.0) * kLinearMax));
      threshold[level] =
          level == 0 ? 0 : static_cast<uint32_t>(std::ceil(ToLinear((level - 0.5) / 255.0) * kLinearMax));
    }
  }
  uint8_t Encode(uint32_t value) const {
    int low = 0, high = 255;  // the last level whose threshold is at most value
    while (low < high) {
      const int middle = (low + high + 1) / 2;
      if (threshold[middle] <= value) low = middle;
      else high = middle - 1;
    }
    return static_cast<uint8_t>(low);
  }
};

const SrgbTables& Tables() {
  static const SrgbTables tables;
  return tables;
}

// One output sample as a weighted sum of source samples: weights in whole units, their sum `total`.
struct Tap {
  int first = 0;
  std::vector<uint32_t> weights;
  uint64_t total = 0;
};

// Shrinking: each output sample is the mean of the source it covers, by the exact overlap. Growing:
// linear interpolation between the two nearest source samples, centres aligned.
std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> taps(static_cast<size_t>(to));
  for (int j = 0; j < to; ++j) {
    Tap& tap = taps[static_cast<size_t>(j)];
    if (to <= from) {
      // Output j covers [j*from, (j+1)*from) and source i covers [i*to, (i+1)*to) on one scale.
      const uint64_t begin = static_cast<uint64_t>(j) * from, end = begin + from;
      tap.first = static_cast<int>(begin / to);
      for (uint64_t i = static_cast<uint64_t>(tap.first); i * to < end; ++i) {
        const uint64_t low = std::max<uint64_t>(begin, i * to), high = std::min<uint64_t>(end, (i + 1) * to);
        tap.weights.push_back(static_cast<uint32_t>(high - low));
      }
      tap.total = static_cast<uint64_t>(from);
    } else {
      // The source position of output j's centre, (j + 1/2) * from / to - 1/2, over 2 * to.
      const int64_t denominator = 2LL * to;
      const int64_t position = (2LL * j + 1) * from - to;
      int64_t index = position >= 0 ? position / denominator : -1;
      int64_t fraction = position - index * denominator;
      if (index < 0) index = 0, fraction = 0;
      if (index >= from - 1) index = from - 1, fraction = 0;
      tap.first = static_cast<int>(index);
      tap.weights.push_back(static_cast<uint32_t>(denominator - fraction));
      if (fraction) tap.weights.push_back(static_cast<uint32_t>(fraction));
      tap.total = static_cast<uint64_t>(denominator);
    }
  }
  return taps;
}

uint32_t Apply(const Tap& tap, const uint32_t* samples, size_t stride) {
  uint64_t sum = 0;
  for (size_t k = 0; k < tap.weights.size(); ++k)
    sum += static_cast<uint64_t>(tap.weights[k]) * samples[(static_cast<size_t>(tap.first) + k) * stride];
  return static_cast<uint32_t>((sum + tap.total / 2) / tap.total);
}

}  // namespace

bool ScalePicture(const RgbPicture& picture, int width, int height, RgbPicture* scaled) {
  if (width == picture.width && height == picture.height) {
    *scaled = picture;
    return true;
  }
  try {
    const SrgbTables& tables = Tables();
    const size_t sourceWidth = static_cast<size_t>(picture.width), sourceHeight = static_cast<size_t>(picture.height);
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    // Rows first, to the new width; then columns, to the new height.
    const std::vector<Tap> across = Taps(picture.width, width), down = Taps(picture.height, height);
    std::vector<uint32_t> linear(sourceWidth * 3);  // one source row in linear light
    std::vector<uint32_t> rows(w * sourceHeight * 3);
    for (size_t y = 0; y < sourceHeight; ++y) {
      const uint8_t* row = &picture.rgb[y * sourceWidth * 3];
      for (size_t i = 0; i < linear.size(); ++i) linear[i] = tables.linear[row[i]];
      for (size_t x = 0; x < w; ++x)
        for (size_t c = 0; c < 3; ++c) rows[(y * w + x) * 3 + c] = Apply(across[x], &linear[c], 3);
    }
    scaled->width = width;
    scaled->height = height;
    scaled->rgb.resize(w * h * 3);
    for (size_t y = 0; y < h; ++y)
      for (size_t x = 0; x < w; ++x)
        for (size_t c = 0; c < 3; ++c)
          scaled->rgb[(y * w + x) * 3 + c] = tables.Encode(Apply(down[y], &rows[x * 3 + c], w * 3));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
