/*
 * Paints the window skin, its button overlays, two banners and two icons, and saves them as BMP
 * and ICO files. WriteAll drives the work: it draws the skin first, then cuts each button picture
 * out of that finished skin, so the two agree pixel for pixel. Pictures are painted from back to
 * front, later shapes covering earlier ones, which makes the order of the calls matter. Gradients
 * are split into a few flat bands, which helps each picture stay within the BMP writer's 256
 * colours. Pixels left at kMask are the transparent ones.
 */
#include "artwork.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "image_file.h"

namespace artwork {

// Two rows of three faces, each 131 x 22 pixels because both ends of a Box count: 54 to 184 is 131
// columns. The extern declaration in artwork.h gives this const array external linkage.
const ButtonArt kButtons[6] = {
    {"btn_load.bmp", {54, 306, 184, 327}},     {"btn_update.bmp", {201, 306, 331, 327}},
    {"btn_bastion.bmp", {349, 306, 479, 327}}, {"btn_web.bmp", {54, 332, 184, 353}},
    {"btn_about.bmp", {201, 332, 331, 353}},   {"btn_exit.bmp", {349, 332, 479, 353}},
};

namespace {

const double kPi = 3.14159265358979323846;

// Window body: square bottom corners (the bottom strip runs the full width), rounded
// top corners, and a title tab on top.
const Box kBody{0, 24, 510, 382};
const int kBodyRadius = 18;
const Box kTab{24, 0, 214, 40};
const int kTabRadius = 10;

// True for pixels of the window outline, the union of tab and body. The tab's lower corners are
// rounded too, but their rows (30 to 40) already lie in the body, so no notch shows there.
bool InSkinShape(int x, int y) {
  if (!kBody.contains(x, y) && !kTab.contains(x, y)) return false;
  if (InRoundBox(kTab, kTabRadius, x, y)) return true;
  // Only the top corners of the body are rounded.
  Box tall{kBody.left, kBody.top, kBody.right, kBody.bottom + kBodyRadius * 2};
  // The stretched box ends at row 418, so its lower rounding starts only at row 400, below the
  // body's last row 382. The bounds check at the top cuts the extra rows off.
  return InRoundBox(tall, kBodyRadius, x, y);
}

// Distance in pixels (8-connected steps) from each shape pixel to the nearest pixel
// outside the shape, the canvas border counting as outside; 0 outside.
std::vector<int> EdgeDistance(int w, int h, const std::function<bool(int, int)>& inside) {
  // Zero stands for both "outside" and "not reached yet", so no separate visited array is needed.
  std::vector<int> dist(static_cast<size_t>(w) * h, 0);
  std::deque<std::pair<int, int>> queue;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!inside(x, y)) continue;
      // Marking canvas-border pixels first keeps the neighbour loops from running for them, so
      // inside is not asked about points off the canvas.
      bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1 && !edge; ++dx) edge = !inside(x + dx, y + dy);
      if (edge) {
        dist[static_cast<size_t>(y) * w + x] = 1;
        queue.emplace_back(x, y);
      }
    }
  // Breadth-first search from all edge pixels at once. They are all queued with distance 1 before
  // this loop starts, so pixels leave the queue in order of distance and the first value a pixel
  // gets is its smallest.
  while (!queue.empty()) {
    auto [x, y] = queue.front();
    queue.pop_front();
    int d = dist[static_cast<size_t>(y) * w + x];
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !inside(nx, ny)) continue;
        int& nd = dist[static_cast<size_t>(ny) * w + nx];
        if (nd == 0) {
          nd = d + 1;
          queue.emplace_back(nx, ny);
        }
      }
  }
  return dist;
}

Rgb Hue(double turn) {  // fully saturated colour at a fraction of the colour wheel
  // Whole turns wrap, and the fraction picks one of six sectors in which a single channel rises or
  // falls. For turn 0.25, h is 1.5, so sector 1 with f = 0.5 gives {128, 255, 0}. Expects turn >=
  // 0, or f would fall below 0.
  double h = std::fmod(turn, 1.0) * 6.0;
  int sector = static_cast<int>(h);
  double f = h - sector;
  auto v = [](double x) { return static_cast<uint8_t>(std::lround(x * 255)); };
  switch (sector) {
    case 0:
      return {255, v(f), 0};
    case 1:
      return {v(1 - f), 255, 0};
    case 2:
      return {0, 255, v(f)};
    case 3:
      return {0, v(1 - f), 255};
    case 4:
      return {v(f), 0, 255};
    default:
      return {255, 0, v(1 - f)};
  }
}

// The spectrum as six bands from red to violet.
Rgb Spectrum(int band) {
  static const Rgb kBands[6] = {{228, 48, 48}, {244, 148, 32}, {240, 220, 48},
                                {64, 184, 80}, {48, 120, 228}, {144, 72, 200}};
  return kBands[std::clamp(band, 0, 5)];
}

void DrawPanel(Canvas& c) {
  const Box lip{47, 61, 476, 302};
  const Box shade{46, 60, 475, 301};
  const Box face{49, 63, 474, 300};
  c.FillWhere(
      lip, [&](int x, int y) { return InRoundBox(lip, 10, x, y); },
      [](int, int) {
        return Rgb{104, 116, 144};
      });
  // The dark pass covers only the overlap of lip and shade, which sits one pixel up and left.
  // Column 476 and row 302 keep the lighter colour and read as a lit lower-right edge.
  c.FillWhere(
      lip, [&](int x, int y) { return InRoundBox(lip, 10, x, y) && InRoundBox(shade, 10, x, y); },
      [](int, int) {
        return Rgb{14, 16, 24};
      });
  // A dark, slightly blue screen, lighter at the top like a lit glass face.
  c.FillWhere(
      face, [&](int x, int y) { return InRoundBox(face, 8, x, y); },
      [&](int, int y) {
        // Eight bands over 238 rows: the last row gives 237 * 8 / 238 = 7, so band / 7.0 runs
        // exactly from 0 to 1.
        int band = (y - face.top) * 8 / face.height();
        return Mix(Rgb{16, 30, 52}, Rgb{6, 12, 26}, band / 7.0);
      });
}

// The outer frame, dark above and light below, makes a recess around the face; the inner one, lit
// from the top left, raises the key inside it. The inner frame replaces the outermost pixels of
// the gradient, so it must come last.
void DrawButtonFace(Canvas& c, const Box& face) {
  c.Frame({face.left - 1, face.top - 1, face.right + 1, face.bottom + 1}, Rgb{16, 18, 26}, Rgb{96, 108, 134});
  c.FillGradient(face, Rgb{106, 124, 156}, Rgb{96, 114, 144}, 4);
  c.Frame(face, Rgb{160, 176, 204}, Rgb{58, 70, 94});
}

void DrawScrew(Canvas& c, int cx, int cy) {
  // Disc measures from pixel centres, so adding 0.5 centres the screw on the middle of pixel (cx,
  // cy).
  c.Disc(cx + 0.5, cy + 0.5, 5.0, Rgb{22, 24, 32});
  c.Disc(cx + 0.5, cy + 0.5, 4.0, Rgb{132, 142, 162});
  c.Line(cx - 2, cy + 2, cx + 2, cy - 2, Rgb{40, 44, 56});
}

}  // namespace

// Colours the outline by distance from its edge, then lays the details over it. Pixels at distance
// 0 keep the mask colour given to the constructor.
Canvas DrawSkin() {
  Canvas c(kSkinWidth, kSkinHeight, kMask);
  std::vector<int> dist = EdgeDistance(kSkinWidth, kSkinHeight, InSkinShape);
  const Rgb top{74, 84, 110}, bottom{38, 44, 60};
  for (int y = 0; y < kSkinHeight; ++y)
    for (int x = 0; x < kSkinWidth; ++x) {
      int d = dist[static_cast<size_t>(y) * kSkinWidth + x];
      if (d == 0) continue;
      // Sixteen bands, 0 to 15: the last row gives 382 * 16 / 383 = 15.
      int band = y * 16 / kSkinHeight;
      Rgb fill = Mix(top, bottom, band / 15.0);
      if (d == 1)
        fill = Rgb{12, 14, 20};  // clean dark outline
      else if (d == 2)
        fill = Mix(fill, Rgb{200, 210, 230}, 0.45);  // bevel light
      c.set(x, y, fill);
    }
  // Title on the tab.
  const std::string title = "Lumora";
  // Centres the title around column 119, the middle of the tab. The dark copy, one pixel down and
  // right, goes first so that the light one covers it and leaves a shadow.
  int tx = (kTab.left + kTab.right + 1) / 2 - Canvas::TextWidth(title, 2) / 2;
  c.Text(tx + 1, 6, title, 2, Rgb{20, 22, 30});
  c.Text(tx, 5, title, 2, Rgb{240, 244, 252});
  // The Prism brand's spectrum and the maker's name along the top of the body.
  for (int band = 0; band < 6; ++band)
    c.FillBox({250 + band * 40, 46, 250 + band * 40 + 39, 48}, Spectrum(band));
  const std::string maker = "KORVO";
  // Right-aligned to end at column 489, where the sixth stripe ends too (250 + 5 * 40 + 39).
  c.Text(490 - Canvas::TextWidth(maker, 2), 29, maker, 2, Rgb{188, 198, 218});
  DrawPanel(c);
  for (const ButtonArt& b : kButtons) DrawButtonFace(c, b.face);
  DrawScrew(c, 16, 366);
  DrawScrew(c, 494, 366);
  return c;
}

// Keeps the skin's size and coordinates, so the picture lines up with the skin when both are drawn
// at the same origin. The skin must already hold its button faces.
Canvas DrawButton(const Canvas& skin, const Box& face) {
  Canvas c(skin.width(), skin.height(), kMask);
  for (int y = 0; y < skin.height(); ++y)
    for (int x = 0; x < skin.width(); ++x)
      if (face.contains(x, y) || kBottomStrip.contains(x, y)) c.set(x, y, skin.at(x, y));
  return c;
}

Canvas DrawCadenzaBanner() {
  const int w = 325, h = 70;
  Canvas c(w, h, Rgb{0, 0, 0});
  c.FillGradient({0, 0, w - 1, h - 1}, Rgb{44, 50, 68}, Rgb{14, 16, 24}, 10);
  c.Frame({0, 0, w - 1, h - 1}, Rgb{120, 130, 156}, Rgb{6, 8, 12});
  // The disc: silver with a rainbow sheen, a clear hub and a hole.
  const double cx = 38, cy = 35;
  for (int y = 5; y < 66; ++y)
    for (int x = 8; x < 69; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy);
      if (r > 29) continue;
      // Splits the disc into twelve wedges. atan2 gives -pi to pi, which maps to 0 to 12, and the
      // remainder folds a 12 back to 0. At (58, 35) the angle is close to 0, so the sector is 6
      // and Hue(0.5) tints the silver with cyan.
      int sector = static_cast<int>(std::floor((std::atan2(dy, dx) / (2 * kPi) + 0.5) * 12)) % 12;
      Rgb p = Mix(Rgb{206, 210, 220}, Hue(sector / 12.0), 0.30);
      if (r > 28)
        p = Rgb{96, 100, 112};
      else if (r < 11)
        p = Rgb{168, 174, 186};
      // Separate from the chain above because the hole lies within r < 11 and must replace the hub
      // colour.
      if (r < 4.5) p = Rgb{20, 22, 30};
      c.set(x, y, p);
    }
  // The display.
  const Box lcd{82, 9, 232, 43};
  c.Frame({lcd.left - 1, lcd.top - 1, lcd.right + 1, lcd.bottom + 1}, Rgb{8, 10, 14}, Rgb{110, 120, 146});
  c.FillBox(lcd, Rgb{14, 42, 46});
  const Rgb glow{122, 232, 212};
  c.Text(lcd.left + 8, lcd.top + 5, "CADENZA", 2, glow);
  c.Text(lcd.left + 8, lcd.top + 23, "TRACK 01", 1, Rgb{90, 180, 166});
  c.Text(lcd.right - 8 - Canvas::TextWidth("03:25", 1), lcd.top + 23, "03:25", 1, Rgb{90, 180, 166});
  for (int i = 0; i < 8; ++i) {  // level meter
    // The heights are fixed: i * 5 % 9 gives 0, 5, 1, 6, 2, 7, 3, 8, hence bars of 3, 13, 5, 15,
    // 7, 17, 9 and 19 pixels. The tallest starts one row below the display's top.
    int barHeight = 3 + (i * 5 % 9) * 2;
    c.FillBox({lcd.right - 52 + i * 6, lcd.top + 20 - barHeight, lcd.right - 49 + i * 6, lcd.top + 19}, glow);
  }
  // Transport keys: previous, play, pause, stop, next.
  const Rgb key{150, 160, 184}, mark{16, 18, 26};
  for (int k = 0; k < 5; ++k) {
    // Keys are 27 pixels wide with gaps of 4; the last ends at 82 + 4 * 31 + 26 = 232, level with
    // the display's right edge.
    Box b{82 + k * 31, 49, 82 + k * 31 + 26, 62};
    c.FillWhere(
        b, [&](int x, int y) { return InRoundBox(b, 3, x, y); }, [&](int, int) { return key; });
    int mx = b.left + 13, my = b.top + 7;
    // Draws five columns, 9, 7, 5, 3 and 1 pixels high. The tallest is at x = left, and the tip
    // lies four columns away in direction dir.
    auto triangle = [&](int left, int dir) {  // pointing right (1) or left (-1)
      for (int i = 0; i < 5; ++i)
        for (int y = my - 4 + i; y <= my + 4 - i; ++y) c.set(left + dir * i, y, mark);
    };
    switch (k) {
      case 0:
        c.FillBox({mx - 5, my - 4, mx - 4, my + 4}, mark);
        triangle(mx + 2, -1);
        triangle(mx + 6, -1);
        break;
      case 1:
        triangle(mx - 2, 1);
        break;
      case 2:
        c.FillBox({mx - 3, my - 4, mx - 2, my + 4}, mark);
        c.FillBox({mx + 1, my - 4, mx + 2, my + 4}, mark);
        break;
      case 3:
        c.FillBox({mx - 3, my - 3, mx + 3, my + 3}, mark);
        break;
      default:
        triangle(mx - 6, 1);
        triangle(mx - 2, 1);
        c.FillBox({mx + 4, my - 4, mx + 5, my + 4}, mark);
        break;
    }
  }
  // Volume knob with ridges and a pointer.
  const double kx = 282, ky = 35;
  // Painted from the outside in. The ridges reach 22.5 + 1.6 = 24.1, within the dark disc of 25,
  // and the disc of 21 then trims their inner side.
  c.Disc(kx, ky, 25, Rgb{8, 10, 14});
  for (int ridge = 0; ridge < 24; ++ridge) {
    double a = ridge * 2 * kPi / 24;
    c.Disc(kx + std::cos(a) * 22.5, ky + std::sin(a) * 22.5, 1.6, Rgb{70, 76, 92});
  }
  c.Disc(kx, ky, 21, Rgb{104, 112, 132});
  c.Disc(kx, ky, 17, Rgb{132, 140, 160});
  c.Line(static_cast<int>(kx), static_cast<int>(ky), static_cast<int>(kx - 11), static_cast<int>(ky - 11),
         Rgb{228, 72, 56});
  return c;
}

Canvas DrawBrandBanner() {
  const int w = 322, h = 49;
  Canvas c(w, h, Rgb{255, 255, 255});
  const Rgb navy{22, 52, 132};
  c.Text(10, 7, "KORVO", 5, navy);
  c.FillBox({10, 44, 155, 45}, navy);
  // A prism splitting a white beam into the spectrum that leads to the brand name.
  const Rgb beam{150, 156, 170};
  // Stops at column 178, right beside the prism: on rows 25 and 26 the spread is 11, so the left
  // edge is 190 - 11 = 179.
  c.FillBox({160, 25, 178, 26}, beam);
  const int apexX = 190, apexY = 6, baseY = 42, half = 21;
  for (int y = apexY; y <= baseY; ++y) {
    int spread = (y - apexY) * half / (baseY - apexY);
    for (int x = apexX - spread; x <= apexX + spread; ++x) {
      bool edge = y == baseY || x == apexX - spread || x == apexX + spread;
      c.set(x, y, edge ? Rgb{70, 80, 104} : Rgb{214, 222, 236});
    }
  }
  for (int band = 0; band < 6; ++band)
    for (int x = 202; x <= 222; ++x) {
      // Bands start two rows apart and fan out to four: band 5 goes from row 32 at x = 202 to row
      // 42 at x = 222, while band 0 stays on row 22. The lower bands begin inside the prism and
      // cover its right edge, so they are drawn after it.
      int y = 22 + band * 2 + (x - 202) * band / 10;
      c.FillBox({x, y, x, y + 1}, Spectrum(band));
    }
  c.Text(228, 5, "Prism", 3, navy);
  c.Text(228, 30, "BIOS", 2, Rgb{200, 40, 40});
  return c;
}

namespace {

// Halves a picture: a 2 x 2 block becomes transparent when two or more of its pixels
// are, otherwise the average of its opaque pixels.
Canvas Halve(const Canvas& big) {
  Canvas small(big.width() / 2, big.height() / 2, kMask);
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x) {
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          Rgb p = big.at(2 * x + dx, 2 * y + dy);
          if (p == kMask) continue;
          r += p.r;
          g += p.g;
          b += p.b;
          ++n;
        }
      // With fewer than three opaque pixels the result stays transparent, which also rules out a
      // division by zero. Mask pixels are kept out of the sums, as they would make the edges pale.
      if (n >= 3)
        small.set(x, y,
                  Rgb{static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n)});
    }
  return small;
}

Canvas AppIcon32() {
  Canvas c(32, 32, kMask);
  const Rgb pin{196, 200, 210};
  for (int i = 0; i < 6; ++i) {
    int y = 6 + i * 4;
    // Each pin runs one column into the body, which is painted next and hides that end.
    c.FillBox({2, y, 5, y + 1}, pin);
    c.FillBox({26, y, 29, y + 1}, pin);
  }
  const Box body{5, 3, 26, 28};
  c.FillWhere(
      body, [&](int x, int y) { return InRoundBox(body, 2, x, y); },
      [](int, int) {
        return Rgb{30, 32, 42};
      });
  // Writing the mask colour turns body pixels transparent again, so this has to follow the body
  // fill.
  c.Disc(15.5, 3.5, 2.5, kMask);  // the chip's notch
  const Box screen{9, 8, 22, 23};
  c.Frame({screen.left - 1, screen.top - 1, screen.right + 1, screen.bottom + 1}, Rgb{10, 10, 14},
          Rgb{120, 128, 150});
  // Slanted stripes: going up two rows shifts the pattern by one column. The index runs from 0 at
  // the lower left to (13 + 7) * 6 / 21 = 5 at the upper right.
  for (int y = screen.top; y <= screen.bottom; ++y)
    for (int x = screen.left; x <= screen.right; ++x)
      c.set(x, y, Spectrum((x - screen.left + (screen.bottom - y) / 2) * 6 / 21));
  return c;
}

Canvas BoardIcon32() {
  Canvas c(32, 32, kMask);
  const Box pcb{1, 3, 30, 28};
  c.FillWhere(
      pcb, [&](int x, int y) { return InRoundBox(pcb, 2, x, y); },
      [](int, int) {
        return Rgb{34, 116, 66};
      });
  c.Frame(pcb, Rgb{70, 160, 100}, Rgb{16, 70, 38});
  const Rgb trace{214, 176, 72};
  for (int i = 0; i < 4; ++i) c.Line(4, 8 + i * 4, 13, 8 + i * 4, trace);
  c.Line(13, 20, 13, 25, trace);
  c.FillBox({14, 7, 25, 17}, Rgb{24, 24, 30});  // processor
  c.FillBox({16, 9, 23, 15}, Rgb{150, 156, 170});
  c.FillBox({5, 22, 11, 25}, Rgb{24, 24, 30});  // BIOS chip
  c.set(6, 23, Rgb{230, 230, 230});
  for (int slot = 0; slot < 2; ++slot) c.FillBox({16, 20 + slot * 3, 27, 21 + slot * 3}, Rgb{236, 236, 240});
  return c;
}

}  // namespace

// Any size other than 32 yields the 16 x 16 picture.
Canvas DrawAppIcon(int size) { return size == 32 ? AppIcon32() : Halve(AppIcon32()); }
Canvas DrawBoardIcon(int size) { return size == 32 ? BoardIcon32() : Halve(BoardIcon32()); }

// Once a write fails, err is no longer empty and the later writes are skipped, so the first
// message is the one returned. Pictures written before it are not removed.
std::string WriteAll(const std::string& dir) {
  const std::string base = dir + "/";
  Canvas skin = DrawSkin();
  std::string err = WriteBmp8(base + "skin.bmp", skin);
  for (const ButtonArt& b : kButtons)
    if (err.empty()) err = WriteBmp8(base + b.fileName, DrawButton(skin, b.face));
  if (err.empty()) err = WriteBmp8(base + "about_banner1.bmp", DrawCadenzaBanner());
  if (err.empty()) err = WriteBmp8(base + "about_banner2.bmp", DrawBrandBanner());
  Canvas app32 = DrawAppIcon(32), app16 = DrawAppIcon(16);
  if (err.empty()) err = WriteIco8(base + "app.ico", {&app32, &app16});
  Canvas board32 = DrawBoardIcon(32), board16 = DrawBoardIcon(16);
  if (err.empty()) err = WriteIco8(base + "board.ico", {&board32, &board16});
  return err;
}

}  // namespace artwork
