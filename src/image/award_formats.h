// The two codecs behind award_picture.h, one file each.
#ifndef IMAGE_AWARD_FORMATS_H
#define IMAGE_AWARD_FORMATS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image/award_picture.h"

// "AWBM": magic, width, height (16 bits each, little-endian), the pixels, "RGB " and the palette.
bool IsAwardBitmap(const uint8_t* data, size_t size, AwardPictureFormat* format);
bool DecodeAwardBitmap(const uint8_t* data, size_t size, AwardPicture* picture, std::string* error);
bool EncodeAwardBitmap(const AwardPicture& picture, std::vector<uint8_t>* bytes, std::string* error);

// Version 1: columns, rows (a byte each), an attribute a cell, 14 glyph rows a cell, the trailer.
bool IsEpaCells(const uint8_t* data, size_t size);
bool DecodeEpaCells(const uint8_t* data, size_t size, AwardPicture* picture, std::string* error);
bool EncodeEpaCells(const AwardPicture& picture, std::vector<uint8_t>* bytes, std::string* error);

#endif
