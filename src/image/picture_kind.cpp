#include <cstring>

#include "image/check_image.h"

// Only these two letter cases count, anywhere in the name.
PictureKind PictureKindOf(const char* fileName) {
  if (std::strstr(fileName, ".bmp") || std::strstr(fileName, ".BMP")) return PictureKind::kBmp;
  if (std::strstr(fileName, ".gif") || std::strstr(fileName, ".GIF")) return PictureKind::kGif;
  return PictureKind::kUnknown;
}
