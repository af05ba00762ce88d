#include "picture/fit_picture.h"

namespace {

// numerator * factor / denominator, to the nearest, and at least 1.
int Scaled(long long numerator, long long factor, long long denominator) {
  const long long value = (numerator * factor * 2 + denominator) / (denominator * 2);
  return value < 1 ? 1 : static_cast<int>(value);
}

}  // namespace

PictureSize FitIntoScreen(int width, int height, bool enlarge) {
  if (width <= kScreenWidth && height <= kScreenHeight && !enlarge) return {width, height};
  // Wider in proportion than the screen: the width decides, otherwise the height.
  if (static_cast<long long>(width) * kScreenHeight >= static_cast<long long>(height) * kScreenWidth) {
    return {kScreenWidth, Scaled(height, kScreenWidth, width)};
  }
  return {Scaled(width, kScreenHeight, height), kScreenHeight};
}
