// Feeds fuzzed images to the tool's edits. The first byte picks the image's form (bit 0, see
// fuzz_rom.h), the picture type (bits 1-2) and add or release (bit 3); the second the length
// of the picture, taken from the input's end. An edit must either refuse, leaving the image as
// it was, or leave an image that passes the check and keeps every module it did not touch, the
// system BIOS and its checksum byte where they were, and every byte outside the module groups.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_rom.h"
#include "lzh/archive_writer.h"
#include "modtool/award_rom.h"
#include "modtool/rom_edit.h"
#include "modtool/module_types.h"

namespace {

const uint16_t kTypes[] = {modtool::kFullScreenLogo, modtool::kPrismSkin, modtool::kFurtherPicture,
                           modtool::kCadenzaSkin};

// The bytes of every module of another type than type, in image order.
std::vector<std::vector<uint8_t>> OtherModules(const std::vector<uint8_t>& image, uint16_t type) {
  modtool::RomLayout layout;
  std::string error;
  std::vector<std::vector<uint8_t>> modules;
  if (!modtool::ParseRom(image, layout, error)) __builtin_trap();
  for (const modtool::Module& module : layout.modules)
    if (module.type != type)
      modules.emplace_back(image.begin() + static_cast<std::ptrdiff_t>(module.offset),
                           image.begin() + static_cast<std::ptrdiff_t>(module.offset + module.size));
  return modules;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t control = data[0];
  const size_t pictureSize = std::min<size_t>(data[1] * 4u, size - 2);
  const uint16_t type = kTypes[(control >> 1) & 3];
  const bool add = control & 8;
  std::vector<uint8_t> image = fuzz::ImageFrom(control, data + 2, size - 2 - pictureSize);
  const std::vector<uint8_t> before = image;
  std::string error;
  bool edited;
  std::vector<uint8_t> member;
  if (add) {
    const uint8_t* picture = data + size - pictureSize;
    member = lzh::BuildLh5Member(picture, pictureSize, "Picture", type, 0);
    edited = modtool::AddToRom(image, member, error);
  } else {
    size_t removed = 0;
    edited = modtool::ReleaseFromRom(image, type, removed, error) && removed > 0;
  }
  if (!edited) {
    if (image != before) __builtin_trap();  // a refused or empty edit leaves the image alone
    return 0;
  }
  std::string problem;
  if (!modtool::CheckRom(before, problem)) __builtin_trap();  // only a sound image is edited
  if (!modtool::CheckRom(image, problem)) __builtin_trap();
  modtool::RomLayout original;
  modtool::ParseRom(before, original, error);
  if (!fuzz::KeepsAllButGroups(before, image, original, add)) __builtin_trap();
  std::vector<std::vector<uint8_t>> kept = OtherModules(image, type);
  if (add) {
    // The added module ends the add group, byte for byte.
    modtool::RomLayout layout;
    modtool::ParseRom(image, layout, error);
    if (layout.addGroup != original.addGroup) __builtin_trap();
    const modtool::ModuleGroup& group = layout.groups[layout.addGroup];
    const modtool::Module& last = layout.modules[group.firstModule + group.moduleCount - 1];
    if (last.type != type ||
        std::vector<uint8_t>(
            image.begin() + static_cast<std::ptrdiff_t>(last.offset),
            image.end() - static_cast<std::ptrdiff_t>(image.size() - last.offset - last.size)) != member)
      __builtin_trap();
  }
  if (kept != OtherModules(before, type)) __builtin_trap();
  return 0;
}
