#include "decode_with_stb.h"

#include <limits>

#include "jpeg_tables.h"
#include "picture/picture_texts.h"

// The decoder is built here once, for the four kinds only. The files are read by the caller;
// stb's own file reading, its thread-local error text and its SIMD paths are left out so that
// the Windows program imports nothing more and runs on processors without SSE2.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_THREAD_LOCALS
#define STBI_NO_SIMD
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#include "stb_image.h"

namespace {

constexpr int kRgba = 4;

// The decoder's reason for its last failure; it gives none for some, such as a GIF without
// an image.
std::string FailureReason() {
  const char* reason = stbi_failure_reason();
  return reason && *reason ? reason : picture_text::kNoPictureInside;
}

uint8_t OnBlack(uint8_t value, uint8_t alpha) { return static_cast<uint8_t>((value * alpha + 127) / 255); }

}  // namespace

bool DecodeWithStb(const uint8_t* data, size_t size, long long maxPixels, RgbPicture* picture,
                   std::string* error) {
  if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
    *error = picture_text::kTooManyPixels;
    return false;
  }
  if (!JpegHuffmanTablesFit(data, size)) {
    *error = picture_text::kJpegTables;
    return false;
  }
  const int length = static_cast<int>(size);
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    *error = FailureReason();
    return false;
  }
  // The decoder takes a BMP of no rows for a picture; nothing can be made of one.
  if (width < 1 || height < 1) {
    *error = picture_text::kNoPictureInside;
    return false;
  }
  if (static_cast<long long>(width) * height > maxPixels) {
    *error = picture_text::kTooManyPixels;
    return false;
  }
  stbi_uc* rgba = stbi_load_from_memory(data, length, &width, &height, &channels, kRgba);
  if (!rgba) {
    *error = FailureReason();
    return false;
  }
  picture->width = width;
  picture->height = height;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  picture->rgb.resize(pixels * 3);
  for (size_t i = 0; i < pixels; ++i) {
    const stbi_uc* from = rgba + i * kRgba;
    for (int k = 0; k < 3; ++k) picture->rgb[i * 3 + k] = OnBlack(from[k], from[3]);
  }
  stbi_image_free(rgba);
  return true;
}
