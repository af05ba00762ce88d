// A true-colour drawing surface for the build-time artwork; pictures are reduced to a
// palette only when written (image_file.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artwork {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
  bool operator<(const Rgb& o) const { return r != o.r ? r < o.r : g != o.g ? g < o.g : b < o.b; }
};

// The colour the program treats as transparent: pixels of it are outside the window.
constexpr Rgb kMask{252, 254, 252};

// Inclusive pixel rectangle.
struct Box {
  int left, top, right, bottom;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Linear blend of a and b, t from 0 (a) to 1 (b), rounded to whole channel values.
Rgb Mix(Rgb a, Rgb b, double t);

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void set(int x, int y, Rgb c);  // ignores points outside the canvas

  void FillBox(const Box& box, Rgb c);
  // Fills a box with a vertical gradient from `top` to `bottom`, in `steps` flat bands
  // so that the palette stays small.
  void FillGradient(const Box& box, Rgb top, Rgb bottom, int steps);
  // Every pixel of the box for which `inside` holds gets `paint(x, y)`.
  void FillWhere(const Box& box, const std::function<bool(int, int)>& inside,
                 const std::function<Rgb(int, int)>& paint);
  void Frame(const Box& box, Rgb topLeft, Rgb bottomRight);  // one-pixel bevel
  void Line(int x0, int y0, int x1, int y1, Rgb c);
  void Disc(double cx, double cy, double radius, Rgb c);
  void Ring(double cx, double cy, double outer, double inner, Rgb c);
  // Text in the built-in pixel font, `scale` pixels per font dot; returns the width drawn.
  int Text(int x, int y, const std::string& text, int scale, Rgb c);
  static int TextWidth(const std::string& text, int scale);
  static int TextHeight(int scale);
  void Blit(const Canvas& src, int x, int y);

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

// Is (x, y) inside a rounded box of corner radius r (pixel centres, no anti-aliasing)?
bool InRoundBox(const Box& box, int r, int x, int y);

}  // namespace artwork
