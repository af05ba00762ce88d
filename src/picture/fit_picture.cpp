#include "picture/fit_picture.h"

namespace {

// numerator * factor / denominator, to the nearest, and at least 1.
int Scaled(long long numerator, long long factor, long long denominator) {
  const long long value = (numerator * factor * 2 + denominator) / (denominator * 2);
  return value < 1 ? 1 : static_cast<int>(value);
}

}  // namespace

PictureSize FitIntoArea(int width, int height, PictureSize area, bool enlarge) {
  if (width <= area.width && height <= area.height && !enlarge) return {width, height};
  // Wider in proportion than the area: the width decides, otherwise the height.
  if (static_cast<long long>(width) * area.height >= static_cast<long long>(height) * area.width) {
    return {area.width, Scaled(height, area.width, width)};
  }
  return {Scaled(width, area.height, height), area.height};
}

PictureSize FitIntoScreen(int width, int height, bool enlarge) {
  return FitIntoArea(width, height, {kScreenWidth, kScreenHeight}, enlarge);
}
