/*
 * Implements the drawing surface, a row-by-row array of colours, with its shapes, text and
 * copying. The drawing methods all end in set, which drops points off the canvas, so shapes may
 * hang over the border; at has no such check. Pixels are replaced without blending, so later calls
 * cover earlier ones.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pixel_font.h"

namespace artwork {

Rgb Mix(Rgb a, Rgb b, double t) {
  auto ch = [t](int x, int y) {
    // Clamping t keeps the result between x and y, so it fits in a byte.
    return static_cast<uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0, 1.0)));
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

bool InRoundBox(const Box& box, int r, int x, int y) {
  if (!box.contains(x, y)) return false;
  // Distance to the nearest corner centre, measured from pixel centres.
  int cx = x < box.left + r ? box.left + r : x > box.right - r ? box.right - r : x;
  int cy = y < box.top + r ? box.top + r : y > box.bottom - r ? box.bottom - r : y;
  double dx = x - cx, dy = y - cy;
  // The extra 0.25 softens small corners. With r = 2 the offset (1, 2) gives 5, over 4 but under
  // 5.0625, so only the corner pixel itself is cut.
  return dx * dx + dy * dy <= (r + 0.25) * (r + 0.25);
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Canvas::FillBox(const Box& box, Rgb c) {
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x) set(x, y, c);
}

void Canvas::FillGradient(const Box& box, Rgb top, Rgb bottom, int steps) {
  int h = box.height();
  for (int y = box.top; y <= box.bottom; ++y) {
    int band = std::min(steps - 1, (y - box.top) * steps / h);
    // A single step would divide by zero, so it just takes the top colour.
    Rgb c = Mix(top, bottom, steps > 1 ? band / double(steps - 1) : 0.0);
    for (int x = box.left; x <= box.right; ++x) set(x, y, c);
  }
}

void Canvas::FillWhere(const Box& box, const std::function<bool(int, int)>& inside,
                       const std::function<Rgb(int, int)>& paint) {
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x)
      if (inside(x, y)) set(x, y, paint(x, y));
}

void Canvas::Frame(const Box& box, Rgb topLeft, Rgb bottomRight) {
  for (int x = box.left; x <= box.right; ++x) {
    set(x, box.top, topLeft);
    set(x, box.bottom, bottomRight);
  }
  // The columns come second and decide two corners: the top right gets bottomRight, the bottom
  // left gets topLeft.
  for (int y = box.top; y <= box.bottom; ++y) {
    set(box.left, y, topLeft);
    set(box.right, y, bottomRight);
  }
}

void Canvas::Line(int x0, int y0, int x1, int y1, Rgb c) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  for (;;) {
    set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Bresenham's algorithm: err tracks the drift from the ideal line, and both tests may pass in
    // one round, giving a diagonal step.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// With an inner radius of 0, Ring would leave out a pixel lying exactly on the centre, since it
// needs d > inner; -1 keeps it.
void Canvas::Disc(double cx, double cy, double radius, Rgb c) { Ring(cx, cy, radius, -1.0, c); }

void Canvas::Ring(double cx, double cy, double outer, double inner, Rgb c) {
  int x0 = static_cast<int>(std::floor(cx - outer)), x1 = static_cast<int>(std::ceil(cx + outer));
  int y0 = static_cast<int>(std::floor(cy - outer)), y1 = static_cast<int>(std::ceil(cy + outer));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d <= outer && d > inner) set(x, y, c);
    }
}

int Canvas::Text(int x, int y, const std::string& text, int scale, Rgb c) {
  int pen = x;
  for (char ch : text) {
    const char* const* rows = Glyph(ch);
    // Characters without a glyph are drawn as a space, so the font must have one.
    if (rows == nullptr) rows = Glyph(' ');
    for (int gy = 0; gy < kGlyphHeight; ++gy)
      for (int gx = 0; gx < kGlyphWidth; ++gx)
        if (rows[gy][gx] == '#')
          FillBox(
              {pen + gx * scale, y + gy * scale, pen + gx * scale + scale - 1, y + gy * scale + scale - 1},
              c);
    pen += kGlyphAdvance * scale;
  }
  return pen - x;
}

int Canvas::TextWidth(const std::string& text, int scale) {
  // Leaves out the gap after the last letter, so this is one scaled dot less than Text returns.
  return text.empty() ? 0 : (static_cast<int>(text.size()) * kGlyphAdvance - 1) * scale;
}

int Canvas::TextHeight(int scale) { return kGlyphHeight * scale; }

void Canvas::Blit(const Canvas& src, int x, int y) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) set(x + sx, y + sy, src.at(sx, sy));
}

}  // namespace artwork
