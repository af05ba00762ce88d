// Feeds malformed images to the report, release and check paths. The input's first byte picks
// the form: a raw image as given, or the input as the compressed-code area of a 128 KB image
// whose blocks are in place (so that the module walk and the decoders are reached).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "modtool/award_image.h"
#include "modtool/module_types.h"
#include "modtool/report.h"

namespace {

std::vector<uint8_t> ImageFrom(const uint8_t* data, size_t size) {
  if (size > 0 && (data[0] & 1)) return std::vector<uint8_t>(data + 1, data + size);
  const size_t romSize = modtool::kMinRomSize, areaEnd = romSize - 0x4000;
  std::vector<uint8_t> image(romSize, modtool::kErasedByte);
  if (size > 1) std::memcpy(image.data(), data + 1, std::min(size - 1, areaEnd));
  std::memcpy(image.data() + areaEnd, modtool::kDecompressionMarker,
              std::strlen(modtool::kDecompressionMarker));
  std::memcpy(image.data() + romSize - 0x1000, modtool::kBootBlockMarker,
              std::strlen(modtool::kBootBlockMarker));
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> image = ImageFrom(data, size);
  std::string problem;
  modtool::CheckImage(image, problem);
  modtool::ImageLayout layout;
  std::string error;
  if (!modtool::ParseImage(image, layout, error)) return 0;
  modtool::FormatReport(layout);
  for (uint16_t type :
       {modtool::kFullScreenLogo, modtool::kPrismSkin, modtool::kFurtherPicture, modtool::kCadenzaSkin}) {
    const std::vector<uint8_t> before = image;
    size_t removed = 0;
    if (!modtool::ReleaseModules(image, layout, type, removed, error) || removed == 0) {
      if (image != before) __builtin_trap();  // a release that did nothing must leave the image alone
      continue;
    }
    // A release leaves an image that reads back, with its checksum set.
    if (!modtool::ParseImage(image, layout, error)) __builtin_trap();
    if (modtool::ComputeChecksum(image, layout) != image[layout.ChecksumOffset()]) __builtin_trap();
  }
  return 0;
}
