// Writes 256-colour GIF89a pictures of the form the BIOS shows: one global colour table, one
// image that covers the logical screen, not interlaced, not sorted, LZW with 8-bit roots.
#ifndef BOARDS_GIF_WRITER_H
#define BOARDS_GIF_WRITER_H

#include <cstddef>
#include <cstdint>
#include <vector>

struct Picture {
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t palette[256][3] = {};
  std::vector<uint8_t> pixels;  // width * height colour indexes, row by row from the top

  uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)]; }
};

std::vector<uint8_t> EncodeGif(const Picture& picture);

#endif
