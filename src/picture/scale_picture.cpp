#include "picture/scale_picture.h"

// The resampler is built here once. Its memory comes from the C library as everywhere else.
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include "stb_image_resize.h"

bool ScalePicture(const RgbPicture& picture, int width, int height, RgbPicture* scaled) {
  if (width == picture.width && height == picture.height) {
    *scaled = picture;
    return true;
  }
  scaled->width = width;
  scaled->height = height;
  scaled->rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  return stbir_resize_uint8_srgb(picture.rgb.data(), picture.width, picture.height, 0, scaled->rgb.data(),
                                 width, height, 0, 3, STBIR_ALPHA_CHANNEL_NONE, 0) != 0;
}
