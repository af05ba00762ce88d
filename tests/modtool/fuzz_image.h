// The module-tool fuzzers' reading of an input as an image. A clear low bit of form makes the
// input the compressed-code area of a 128 KB image whose blocks are in place (so that the
// module walk and the decoders are reached); a set one takes the input as a whole image.
#ifndef TESTS_MODTOOL_FUZZ_IMAGE_H
#define TESTS_MODTOOL_FUZZ_IMAGE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "modtool/award_image.h"

namespace fuzz {

inline std::vector<uint8_t> ImageFrom(uint8_t form, const uint8_t* data, size_t size) {
  if (form & 1) return std::vector<uint8_t>(data, data + size);
  const size_t romSize = modtool::kMinRomSize, areaEnd = romSize - 0x4000;
  std::vector<uint8_t> image(romSize, modtool::kErasedByte);
  std::memcpy(image.data(), data, std::min(size, areaEnd));
  std::memcpy(image.data() + areaEnd, modtool::kDecompressionMarker,
              std::strlen(modtool::kDecompressionMarker));
  std::memcpy(image.data() + romSize - 0x1000, modtool::kBootBlockMarker,
              std::strlen(modtool::kBootBlockMarker));
  return image;
}

}  // namespace fuzz

#endif
