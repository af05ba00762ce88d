#include "image_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>

namespace artwork {
namespace {

constexpr int kPaletteEntries = 256;

class Bytes {
 public:
  void u8(unsigned v) { data_.push_back(static_cast<char>(v & 0xFF)); }
  void u16(unsigned v) {
    u8(v);
    u8(v >> 8);
  }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void append(const Bytes& o) { data_.insert(data_.end(), o.data_.begin(), o.data_.end()); }
  size_t size() const { return data_.size(); }
  const std::vector<char>& data() const { return data_; }

 private:
  std::vector<char> data_;
};

int RowStride(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

uint8_t IndexOf(const std::vector<Rgb>& palette, Rgb c) {
  return static_cast<uint8_t>(std::lower_bound(palette.begin(), palette.end(), c) - palette.begin());
}

// BITMAPINFOHEADER, palette padded to 256 entries, and the bottom-up 8-bit rows.
// An icon image states twice its height (colour rows and mask rows).
void AppendDib(Bytes& out, const Canvas& c, const std::vector<Rgb>& palette, bool icon) {
  const int stride = RowStride(c.width(), 8);
  out.u32(40);
  out.u32(c.width());
  out.u32(icon ? c.height() * 2 : c.height());
  out.u16(1);
  out.u16(8);
  out.u32(0);  // BI_RGB
  out.u32(icon ? 0 : stride * c.height());
  out.u32(icon ? 0 : 2835);  // 72 dpi
  out.u32(icon ? 0 : 2835);
  out.u32(icon ? 0 : kPaletteEntries);
  out.u32(0);
  for (int i = 0; i < kPaletteEntries; ++i) {
    Rgb p = i < static_cast<int>(palette.size()) ? palette[i] : Rgb{0, 0, 0};
    out.u8(p.b);
    out.u8(p.g);
    out.u8(p.r);
    out.u8(0);
  }
  const uint8_t black = IndexOf(palette, Rgb{0, 0, 0});
  for (int y = c.height() - 1; y >= 0; --y) {
    for (int x = 0; x < c.width(); ++x) {
      Rgb p = c.at(x, y);
      out.u8(icon && p == kMask ? black : IndexOf(palette, p));
    }
    for (int pad = c.width(); pad < stride; ++pad) out.u8(0);
  }
  if (!icon) return;
  const int maskStride = RowStride(c.width(), 1);
  for (int y = c.height() - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskStride, 0);
    for (int x = 0; x < c.width(); ++x)
      if (c.at(x, y) == kMask) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    for (uint8_t b : row) out.u8(b);
  }
}

std::string Save(const std::string& path, const Bytes& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data().data(), static_cast<std::streamsize>(bytes.size()));
  f.close();
  return f ? "" : "cannot write " + path;
}

}  // namespace

std::vector<Rgb> BuildPalette(const std::vector<const Canvas*>& canvases) {
  std::set<Rgb> colours;
  for (const Canvas* c : canvases)
    for (int y = 0; y < c->height(); ++y)
      for (int x = 0; x < c->width(); ++x) colours.insert(c->at(x, y));
  if (colours.size() > kPaletteEntries) return {};
  return {colours.begin(), colours.end()};
}

std::string WriteBmp8(const std::string& path, const Canvas& canvas) {
  std::vector<Rgb> palette = BuildPalette({&canvas});
  if (palette.empty()) return path + ": more than 256 colours";
  Bytes dib;
  AppendDib(dib, canvas, palette, false);
  const uint32_t headers = 14 + 40 + kPaletteEntries * 4;
  Bytes file;
  file.u8('B');
  file.u8('M');
  file.u32(static_cast<uint32_t>(14 + dib.size()));
  file.u32(0);
  file.u32(headers);
  file.append(dib);
  return Save(path, file);
}

std::string WriteIco8(const std::string& path, const std::vector<const Canvas*>& images) {
  std::vector<Bytes> dibs;
  for (const Canvas* c : images) {
    // The transparent pixels are written as black, so black must be in the palette.
    Canvas withBlack(c->width() + 1, c->height(), Rgb{0, 0, 0});
    withBlack.Blit(*c, 0, 0);
    std::vector<Rgb> palette = BuildPalette({&withBlack});
    if (palette.empty()) return path + ": more than 256 colours";
    palette.erase(std::remove(palette.begin(), palette.end(), kMask), palette.end());
    dibs.emplace_back();
    AppendDib(dibs.back(), *c, palette, true);
  }
  Bytes file;
  file.u16(0);
  file.u16(1);  // icon
  file.u16(static_cast<unsigned>(images.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    file.u8(images[i]->width() & 0xFF);
    file.u8(images[i]->height() & 0xFF);
    file.u8(0);  // 256 colours
    file.u8(0);
    file.u16(1);
    file.u16(8);
    file.u32(static_cast<uint32_t>(dibs[i].size()));
    file.u32(offset);
    offset += static_cast<uint32_t>(dibs[i].size());
  }
  for (const Bytes& d : dibs) file.append(d);
  return Save(path, file);
}

}  // namespace artwork
