#include <cstdio>

#include "gif_walk.h"
#include "image/check_image.h"

int IsFullScreenSize(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return 0;
  GifScreen screen;
  ReadGifScreen(file, &screen);
  std::fclose(file);
  return screen.width == 640 && screen.height == 480;
}
