// The general decoder: stb_image for PNG, JPEG, uncompressed and bit-field BMP, and GIF.
#ifndef PICTURE_DECODE_WITH_STB_H
#define PICTURE_DECODE_WITH_STB_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "picture/rgb_picture.h"

// Decodes the bytes, laying transparent pixels on black; of a GIF, the first frame on its
// logical screen. Refuses more than maxPixels before decoding. False with the decoder's
// reason in `error`.
bool DecodeWithStb(const uint8_t* data, size_t size, long long maxPixels, RgbPicture* picture,
                   std::string* error);

#endif
