// Small Award-style images for the tests: 128 KB, the two blocks at the top, modules added
// one by one with the LH5 member writer, the checksum set.
#ifndef TESTS_MODTOOL_IMAGE_FIXTURE_H
#define TESTS_MODTOOL_IMAGE_FIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"
#include "modtool/award_image.h"

namespace fixture {

constexpr size_t kSize = modtool::kMinRomSize;
constexpr size_t kAreaEnd = kSize - 0x4000;

// Bytes that compress well but not to nothing: a repeating ramp with a seeded scatter.
inline std::vector<uint8_t> Compressible(size_t size, uint32_t seed) {
  std::vector<uint8_t> data(size);
  for (size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    data[i] = (seed >> 16) % 5 == 0 ? static_cast<uint8_t>(seed >> 24) : static_cast<uint8_t>(i % 251);
  }
  return data;
}

// Bytes the encoder gives up on, so they are stored ("-lh0-").
inline std::vector<uint8_t> Incompressible(size_t size, uint32_t seed) {
  std::vector<uint8_t> data(size);
  for (uint8_t& b : data) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    b = static_cast<uint8_t>(seed);
  }
  return data;
}

inline std::vector<uint8_t> Member(uint16_t type, const std::vector<uint8_t>& data, const std::string& name) {
  return lzh::BuildLh5Member(data.data(), data.size(), name, type, 0);
}

// An image without modules: erased area, the decompression block at kAreaEnd, the boot block.
inline std::vector<uint8_t> BlankImage(size_t size = kSize) {
  std::vector<uint8_t> image(size, 0xFF);
  const size_t areaEnd = size - 0x4000;
  std::string marker = modtool::kDecompressionMarker;
  std::copy(marker.begin(), marker.end(), image.begin() + static_cast<std::ptrdiff_t>(areaEnd));
  for (size_t i = areaEnd + marker.size(); i < size; ++i) image[i] = static_cast<uint8_t>(i * 7);
  std::string boot = modtool::kBootBlockMarker;
  std::copy(boot.begin(), boot.end(), image.end() - 0x1000);
  // Only the area's bytes count for the checksum; erased flash sums to a known value.
  unsigned sum = 0;
  for (size_t i = 0; i + 1 < areaEnd; ++i) sum += image[i];
  image[areaEnd - 1] = static_cast<uint8_t>(0x100 - (sum & 0xFF));
  return image;
}

// Appends members back to back from offset 0 and sets the checksum.
inline std::vector<uint8_t> ImageWith(const std::vector<std::vector<uint8_t>>& members, size_t size = kSize) {
  std::vector<uint8_t> image = BlankImage(size);
  size_t at = 0;
  for (const std::vector<uint8_t>& member : members) {
    std::copy(member.begin(), member.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    at += member.size();
  }
  const size_t areaEnd = size - 0x4000;
  unsigned sum = 0;
  for (size_t i = 0; i + 1 < areaEnd; ++i) sum += image[i];
  image[areaEnd - 1] = static_cast<uint8_t>(0x100 - (sum & 0xFF));
  return image;
}

// A typical image: system BIOS, extension BIOS, a kept module of an unknown type, Prism skin.
inline std::vector<uint8_t> TypicalImage() {
  return ImageWith({Member(0x5000, Compressible(40000, 1), "sysbios.bin"),
                    Member(0x4100, Compressible(12000, 2), "extbios.bin"),
                    Member(0x4027, Incompressible(3000, 3), "option.rom"),
                    Member(0x4F01, Compressible(9000, 4), "Prism")});
}

}  // namespace fixture

#endif
