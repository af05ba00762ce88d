#include "pictures.h"

#include <cmath>

#include "random.h"

namespace {

// Palette layout: 0-127 background ramp, 128-191 emblem ramp, 192-255 text and accents.
constexpr int kBackground = 0;
constexpr int kBackgroundShades = 128;
constexpr int kEmblem = 128;
constexpr int kEmblemShades = 64;
constexpr int kAccent = 192;

const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

void Ramp(IndexedPicture& picture, int first, int count, const int from[3], const int to[3]) {
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < 3; ++c)
      picture.palette[first + i][c] = static_cast<uint8_t>(from[c] + (to[c] - from[c]) * i / (count - 1));
}

// Shade 0..1 to a ramp index, ordered-dithered between neighbouring entries.
uint8_t Dither(double shade, int first, int count, int x, int y) {
  double scaled = shade * (count - 1);
  int base = static_cast<int>(scaled);
  if (base >= count - 1) return static_cast<uint8_t>(first + count - 1);
  double fraction = scaled - base;
  return static_cast<uint8_t>(first + base + (fraction * 16 > kBayer[y & 3][x & 3] ? 1 : 0));
}

void DrawGlyphs(IndexedPicture& picture, Random& random) {
  // A font of random 5x7 glyphs, written in lines like a start-up screen's texts.
  uint8_t font[48][7];
  for (auto& glyph : font)
    for (uint8_t& row : glyph) row = static_cast<uint8_t>(random.Below(32));
  const int lines = picture.height / 40;
  for (int line = 0; line < lines; ++line) {
    int y0 = picture.height * 2 / 3 + line * 12;
    if (y0 + 8 >= picture.height) break;
    int x0 = 24 + static_cast<int>(random.Below(40));
    int length = 12 + static_cast<int>(random.Below(40));
    uint8_t colour = static_cast<uint8_t>(kAccent + random.Below(64));
    for (int ch = 0; ch < length; ++ch) {
      int x = x0 + ch * 7;
      if (x + 6 >= picture.width) break;
      if (random.Chance(15)) continue;  // a blank between words
      const uint8_t* glyph = font[random.Below(48)];
      for (int gy = 0; gy < 7; ++gy)
        for (int gx = 0; gx < 5; ++gx)
          if (glyph[gy] & (1 << gx)) picture.At(x + gx, y0 + gy) = colour;
    }
  }
}

}  // namespace

IndexedPicture DrawScreen(uint16_t width, uint16_t height, uint64_t seed) {
  Random random(seed);
  IndexedPicture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<size_t>(width) * height, 0);
  const int dark[3] = {static_cast<int>(random.Below(40)), static_cast<int>(random.Below(40)),
                       20 + static_cast<int>(random.Below(60))};
  const int light[3] = {80 + static_cast<int>(random.Below(176)), 80 + static_cast<int>(random.Below(176)),
                        120 + static_cast<int>(random.Below(136))};
  const int warm[3] = {200 + static_cast<int>(random.Below(56)), 100 + static_cast<int>(random.Below(100)),
                       static_cast<int>(random.Below(80))};
  const int black[3] = {0, 0, 0};
  const int white[3] = {255, 255, 255};
  Ramp(picture, kBackground, kBackgroundShades, dark, light);
  Ramp(picture, kEmblem, kEmblemShades, black, warm);
  Ramp(picture, kAccent, 64, light, white);

  // Background: a diagonal gradient with a soft wave.
  const double phase = random.Below(628) / 100.0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double shade = 0.7 * y / height + 0.2 * x / width + 0.05 * std::sin(phase + x / 97.0 + y / 53.0);
      if (shade < 0) shade = 0;
      if (shade > 1) shade = 1;
      picture.At(x, y) =
          static_cast<uint8_t>(kBackground + 2 * static_cast<int>(shade * (kBackgroundShades / 2 - 1)));
    }
  }
  // Emblem: a ring shaded from its centre, with spokes.
  const double cx = width * (0.3 + random.Below(40) / 100.0), cy = height * 0.38;
  const double outer = height * 0.26, inner = outer * 0.55;
  const int spokes = 5 + static_cast<int>(random.Below(6));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
      if (r > outer) continue;
      double angle = std::atan2(dy, dx);
      bool spoke = std::fabs(std::sin(angle * spokes)) < 0.18;
      if (r < inner && !spoke) continue;
      double shade = 1.0 - r / outer * 0.8;
      // Dithered only towards the rim, where the metal catches the light.
      picture.At(x, y) = r > outer * 0.85
                             ? Dither(shade, kEmblem, kEmblemShades, x, y)
                             : static_cast<uint8_t>(kEmblem + static_cast<int>(shade * (kEmblemShades - 1)));
    }
  }
  DrawGlyphs(picture, random);
  // Grain, as a photographed or scanned picture has.
  for (size_t i = 0; i < picture.pixels.size() / 1000; ++i) {
    size_t at = random.Next() % picture.pixels.size();
    picture.pixels[at] = static_cast<uint8_t>(picture.pixels[at] ^ (1 + random.Below(3)));
  }
  return picture;
}

std::vector<uint8_t> MakeEpaLogo(uint8_t columns, uint8_t rows, uint64_t seed) {
  Random random(seed);
  const int width = columns * kEpaCellWidth, height = rows * kEpaCellHeight;
  const size_t cells = static_cast<size_t>(columns) * rows;
  std::vector<uint8_t> epa = {columns, rows};
  epa.resize(2 + cells * (1 + kEpaCellHeight), 0);
  // A leaf on the left in two greens, a lettered band on the right in blue on white: the
  // kind of mark the EPA logo is. Each cell holds its own two colours, as the text mode shows.
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const size_t cell = static_cast<size_t>(row) * columns + column;
      const bool band = column * kEpaCellWidth > width / 2 && row > 0 && row + 1 < rows;
      const uint8_t foreground = band ? 1 : (column + row) % 3 == 0 ? 10 : 2;
      const uint8_t background = band ? 15 : 0;
      epa[2 + cell] = static_cast<uint8_t>(background << 4 | foreground);
      uint8_t* bitmap = epa.data() + 2 + cells + cell * kEpaCellHeight;
      for (int dy = 0; dy < kEpaCellHeight; ++dy) {
        uint8_t bits = 0;
        for (int dx = 0; dx < kEpaCellWidth; ++dx) {
          const int x = column * kEpaCellWidth + dx, y = row * kEpaCellHeight + dy;
          const double lx = (x - width * 0.3) / (width * 0.25), ly = (y - height * 0.5) / (height * 0.4);
          const bool on = band ? random.Chance(40) : lx * lx + ly * ly < 1.0;
          if (on) bits = static_cast<uint8_t>(bits | 0x80 >> dx);
        }
        bitmap[dy] = bits;
      }
    }
  }
  return epa;
}
