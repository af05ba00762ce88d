// Small Award images for the tests in the real layout: 128 KB, code below A and the two blocks
// at the top, modules from the LH5 member writer with their end bytes and the system BIOS
// checksum byte.
#ifndef TESTS_MODTOOL_ROM_FIXTURE_H
#define TESTS_MODTOOL_ROM_FIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"
#include "modtool/award_rom.h"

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

constexpr size_t kCodeBelow = 0x1000;  // uncompressed code directly below the decompression block

// An image without modules: erased flash, code below A, the decompression block at kAreaEnd,
// the boot block.
inline std::vector<uint8_t> BlankImage(size_t size = kSize) {
  std::vector<uint8_t> image(size, 0xFF);
  const size_t areaEnd = size - 0x4000;
  for (size_t i = areaEnd - kCodeBelow; i < size; ++i) image[i] = static_cast<uint8_t>(i * 7 + 1);
  std::string marker = modtool::kDecompressionMarker;
  std::copy(marker.begin(), marker.end(), image.begin() + static_cast<std::ptrdiff_t>(areaEnd));
  std::string boot = modtool::kBootBlockMarker;
  std::copy(boot.begin(), boot.end(), image.end() - 0x1000);
  return image;
}

// The sum modulo 256 of a member's bytes: the system BIOS checksum byte.
inline uint8_t MemberSum(const std::vector<uint8_t>& member) {
  unsigned sum = 0;
  for (uint8_t b : member) sum += b;
  return static_cast<uint8_t>(sum);
}

// Puts members back to back from at, each followed by its end byte 00h, the system BIOS (the
// first of type 5000) also by its checksum byte. Returns the end.
inline size_t PutGroup(std::vector<uint8_t>& image, size_t at, const std::vector<std::vector<uint8_t>>& members,
                       bool& biosSeen) {
  for (const std::vector<uint8_t>& member : members) {
    std::copy(member.begin(), member.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    at += member.size();
    image[at++] = 0x00;
    if (!biosSeen && (member[17] | member[18] << 8) == 0x5000) {
      biosSeen = true;
      image[at++] = MemberSum(member);
    }
  }
  return at;
}

// One group from 0.
inline std::vector<uint8_t> ImageWith(const std::vector<std::vector<uint8_t>>& members, size_t size = kSize) {
  std::vector<uint8_t> image = BlankImage(size);
  bool biosSeen = false;
  PutGroup(image, 0, members, biosSeen);
  return image;
}

// A system BIOS of the size real ones decode to.
inline std::vector<uint8_t> SystemBios(uint32_t seed = 1) {
  return lzh::BuildLh5Member(Compressible(0x20000, seed).data(), 0x20000, "sysbios.bin", 0x5000, 0);
}

// A typical image: system BIOS, extension BIOS, a kept module of an unknown type, Prism skin.
inline std::vector<uint8_t> TypicalImage() {
  return ImageWith({SystemBios(),
                    Member(0x4100, Compressible(12000, 2), "extbios.bin"),
                    Member(0x4027, Incompressible(3000, 3), "option.rom"),
                    Member(0x4F01, Compressible(9000, 4), "Prism")});
}

}  // namespace fixture

#endif
