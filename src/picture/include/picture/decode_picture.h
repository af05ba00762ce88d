// Reads PNG, JPEG, BMP and GIF pictures into RGB pixels. The kind is told by the file's
// content, not its name.
#ifndef PICTURE_DECODE_PICTURE_H
#define PICTURE_DECODE_PICTURE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/rgb_picture.h"

enum class PictureFormat { kPng, kJpeg, kBmp, kGif, kUnknown };
PictureFormat PictureFormatOf(const uint8_t* data, size_t size);

// The largest picture file read: far above any picture of 640x480, far below what would fill memory.
inline constexpr uint64_t kMaxPictureFileSize = 64u << 20;

// The most pixels a picture may have; beyond it reading is refused before any is decoded.
inline constexpr long long kMaxPicturePixels = 40LL * 1000 * 1000;

// Decodes a whole file's bytes: PNG of any depth, baseline and progressive JPEG, BMP of any
// depth uncompressed, with bit fields, RLE8, RLE4 or an embedded PNG or JPEG, and GIF of any
// version, interlaced or not, with local colour tables. Of a GIF comes its logical screen
// with the first image at its place, as the BIOS shows it. Transparent parts are laid on
// black, the colour of the BIOS's screen. False with `error` (one line) when the bytes are
// not such a picture, are damaged, or exceed kMaxPicturePixels.
bool DecodePicture(const uint8_t* data, size_t size, RgbPicture* picture, std::string* error);

// Reads the file at `path` and decodes it: the pixels for a preview, or to prepare from.
// False with `error` as a line for the user: the path, what failed and what to do.
bool ReadPicture(const std::string& path, RgbPicture* picture, std::string* error);

// The reading half of ReadPicture: the file's bytes, read once.
bool ReadPictureBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

// The decoding half of ReadPicture, for bytes already read from path.
bool DecodePictureOf(const std::string& path, const std::vector<uint8_t>& bytes, RgbPicture* picture,
                     std::string* error);

#endif
