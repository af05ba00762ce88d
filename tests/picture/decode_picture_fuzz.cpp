// Feeds arbitrary bytes to the picture decoder and, when they decode, to the preparation:
// neither may crash, hang or read or write out of bounds, and whatever decodes has the pixels
// its size promises and comes out as a GIF of at most 640x480.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "picture/decode_picture.h"
#include "picture/prepare_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RgbPicture picture;
  std::string error;
  if (!DecodePicture(data, size, &picture, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (picture.width < 1 || picture.height < 1 ||
      picture.rgb.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3) {
    std::abort();
  }
  // Preparing is linear in the pixels; up to a million of them keeps each run short.
  if (static_cast<long long>(picture.width) * picture.height > 1024 * 1024) return 0;
  std::vector<uint8_t> gif;
  if (!PrepareGif(picture, PrepareOptions{}, &gif, &error)) std::abort();
  if (gif.size() < 13 || (gif[6] | gif[7] << 8) > 640 || (gif[8] | gif[9] << 8) > 480) std::abort();
  return 0;
}
