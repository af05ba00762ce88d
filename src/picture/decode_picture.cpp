#include "picture/decode_picture.h"

#include <cstring>
#include <vector>

#include "bmp_layout.h"
#include "bmp_rle.h"
#include "decode_with_stb.h"
#include "picture/picture_texts.h"
#include "picture_file.h"

namespace {

bool StartsWith(const uint8_t* data, size_t size, const char* signature, size_t length) {
  return size >= length && std::memcmp(data, signature, length) == 0;
}

// Whether an uncompressed BMP's file holds all the rows its header declares: a short file
// would otherwise decode as far as its header claims, millions of rows of nothing.
bool HoldsItsRows(size_t size, const BmpLayout& layout) {
  const uint64_t width =
      static_cast<uint64_t>(layout.width < 0 ? -static_cast<int64_t>(layout.width) : layout.width);
  const uint64_t height =
      static_cast<uint64_t>(layout.height < 0 ? -static_cast<int64_t>(layout.height) : layout.height);
  if (width == 0 || height == 0) return true;  // refused by the decoder with its own reason
  const uint64_t rowBytes = (width * layout.bitsPerPixel + 31) / 32 * 4;
  // The last row's padding may be missing: writers differ there.
  const uint64_t needed = rowBytes * (height - 1) + (width * layout.bitsPerPixel + 7) / 8;
  return layout.pixelOffset <= size && needed <= size - layout.pixelOffset;
}

// A BMP's own compressions are undone here; the rest is the general decoder's.
bool DecodeBmp(const uint8_t* data, size_t size, RgbPicture* picture, std::string* error) {
  BmpLayout layout;
  if (!ReadBmpLayout(data, size, &layout))
    return DecodeWithStb(data, size, kMaxPicturePixels, picture, error);
  switch (layout.compression) {
    case kBmpRle8:
    case kBmpRle4: {
      std::vector<uint8_t> expanded;
      return ExpandRleBmp(data, size, layout, kMaxPicturePixels, &expanded, error) &&
             DecodeWithStb(expanded.data(), expanded.size(), kMaxPicturePixels, picture, error);
    }
    case kBmpJpeg:
    case kBmpPng:
      // The pixel data is a whole PNG or JPEG file.
      if (layout.pixelOffset >= size) {
        *error = picture_text::kBmpPixelsPastEnd;
        return false;
      }
      return DecodeWithStb(data + layout.pixelOffset, size - layout.pixelOffset, kMaxPicturePixels, picture,
                           error);
    default:
      if (!HoldsItsRows(size, layout)) {
        *error = picture_text::kBmpPixelsPastEnd;
        return false;
      }
      return DecodeWithStb(data, size, kMaxPicturePixels, picture, error);
  }
}

}  // namespace

PictureFormat PictureFormatOf(const uint8_t* data, size_t size) {
  if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8)) return PictureFormat::kPng;
  if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) return PictureFormat::kJpeg;
  if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6)) return PictureFormat::kGif;
  if (StartsWith(data, size, "BM", 2)) return PictureFormat::kBmp;
  return PictureFormat::kUnknown;
}

bool DecodePicture(const uint8_t* data, size_t size, RgbPicture* picture, std::string* error) {
  switch (PictureFormatOf(data, size)) {
    case PictureFormat::kBmp:
      return DecodeBmp(data, size, picture, error);
    case PictureFormat::kPng:
    case PictureFormat::kJpeg:
    case PictureFormat::kGif:
      return DecodeWithStb(data, size, kMaxPicturePixels, picture, error);
    case PictureFormat::kUnknown:
      break;
  }
  *error = picture_text::kUnknownFormat;
  return false;
}

bool ReadPicture(const std::string& path, RgbPicture* picture, std::string* error) {
  std::vector<uint8_t> bytes;
  return ReadWholeFile(path, &bytes, error) && DecodePictureOf(path, bytes, picture, error);
}

bool ReadPictureBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  return ReadWholeFile(path, bytes, error);
}

bool DecodePictureOf(const std::string& path, const std::vector<uint8_t>& bytes, RgbPicture* picture,
                     std::string* error) {
  std::string reason;
  if (DecodePicture(bytes.data(), bytes.size(), picture, &reason)) return true;
  *error = PathError(path, picture_text::kCannotDecode, reason, picture_text::kChoosePicture);
  return false;
}
