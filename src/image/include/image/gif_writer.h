// Writes GIF89a pictures of the form the BIOS shows: one global colour table, one image, not
// interlaced, not sorted, no extensions, a trailer.
#ifndef IMAGE_GIF_WRITER_H
#define IMAGE_GIF_WRITER_H

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture of up to 256 colours: an index into the palette for each pixel.
struct IndexedPicture {
  uint16_t width = 0;
  uint16_t height = 0;
  int colourCount = 256;  // palette entries in use, 1..256
  uint8_t palette[256][3] = {};
  std::vector<uint8_t> pixels;  // width * height colour indexes, row by row from the top

  uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)]; }
};

// Where the image sits on the logical screen. The default covers the screen with the image.
struct GifPlacement {
  uint16_t screenWidth = 0;  // 0: the image's own size
  uint16_t screenHeight = 0;
  uint16_t left = 0;
  uint16_t top = 0;
  uint8_t background = 0;  // colour index of the screen outside the image
};

// The whole file. The colour table has the smallest power of two entries (at least 2) that
// holds colourCount colours; unused entries are black. Pixels must index below colourCount.
std::vector<uint8_t> EncodeGif(const IndexedPicture& picture, const GifPlacement& placement = {});

#endif
