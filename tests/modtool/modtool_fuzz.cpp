// Feeds malformed images to the report, release and check paths. The input's first byte picks
// the form (see fuzz_rom.h).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_rom.h"
#include "modtool/award_rom.h"
#include "modtool/module_types.h"
#include "modtool/report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> image = fuzz::ImageFrom(data[0], data + 1, size - 1);
  std::string problem;
  const bool sound = modtool::CheckRom(image, problem);
  modtool::RomLayout layout;
  std::string error;
  if (!modtool::ParseRom(image, layout, error)) return 0;
  modtool::FormatReport(layout);
  for (uint16_t type :
       {modtool::kFullScreenLogo, modtool::kPrismSkin, modtool::kFurtherPicture, modtool::kCadenzaSkin}) {
    const std::vector<uint8_t> before = image;
    size_t removed = 0;
    if (!modtool::ReleaseModules(image, layout, type, removed, error) || removed == 0) {
      if (image != before) __builtin_trap();  // a release that did nothing must leave the image alone
      continue;
    }
    // A release leaves an image that reads back, with the system BIOS, its checksum byte and
    // everything outside the groups as they were, and a sound image sound.
    if (!fuzz::KeepsAllButGroups(before, image, layout, false)) __builtin_trap();
    if (!modtool::ParseRom(image, layout, error)) __builtin_trap();
    if (sound && !modtool::CheckRom(image, problem)) __builtin_trap();
  }
  return 0;
}
