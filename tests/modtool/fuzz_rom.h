// The module-tool fuzzers' reading of an input as an image. A clear low bit of form makes the
// input the compressed-code area of a 128 KB image whose blocks are in place (so that the
// module walk and the decoders are reached); a set one takes the input as a whole image.
#ifndef TESTS_MODTOOL_FUZZ_ROM_H
#define TESTS_MODTOOL_FUZZ_ROM_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "modtool/award_rom.h"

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

// Whether an edit of before (read as layout) left every byte outside the module groups as it
// was (for an add, also outside the add group's room; the sum byte after the group may move),
// and the system BIOS with its end and checksum bytes: the code below A, the blocks, the kept blocks and the erased flash between.
inline bool KeepsAllButGroups(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                              const modtool::RomLayout& layout, bool add) {
  if (before.size() != after.size()) return false;
  std::vector<bool> editable(before.size(), false);
  for (size_t g = 0; g < layout.groups.size(); ++g) {
    const modtool::ModuleGroup& group = layout.groups[g];
    size_t end = add && g == layout.addGroup ? layout.addLimit : group.end;
    if (g == layout.addGroup && layout.sumByte != modtool::kNone) end += modtool::kMinGroupGap + 1;  // sum byte
    for (size_t i = group.start; i < end; ++i) editable[i] = true;
  }
  if (layout.systemBios != modtool::kNone) {
    const modtool::Module& bios = layout.modules[layout.systemBios];
    for (size_t i = bios.offset; i < bios.offset + bios.size + 2; ++i) editable[i] = false;
  }
  for (size_t i = 0; i < before.size(); ++i)
    if (!editable[i] && before[i] != after[i]) return false;
  return true;
}

}  // namespace fuzz

#endif
