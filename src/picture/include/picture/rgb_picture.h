// A picture as red, green and blue bytes, the form every picture is read into.
#ifndef PICTURE_RGB_PICTURE_H
#define PICTURE_RGB_PICTURE_H

#include <cstddef>
#include <cstdint>
#include <vector>

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows from the top

  const uint8_t* At(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
  }
};

#endif
