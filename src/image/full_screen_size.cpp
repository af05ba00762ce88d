#include <cstdio>

#include "gif_walk.h"
#include "image/check_image.h"

bool IsFullScreenSize(const std::vector<uint8_t>& bytes) {
  GifReader reader(bytes.data(), bytes.size());
  GifScreen screen;
  ReadGifScreen(reader, &screen);
  return screen.width == 640 && screen.height == 480;
}

int IsFullScreenSize(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return 0;
  std::vector<uint8_t> front(kGifFirstTableOffset);
  front.resize(std::fread(front.data(), 1, front.size(), file));
  std::fclose(file);
  return IsFullScreenSize(front) ? 1 : 0;
}
