#include "skin/space_rules.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr uint32_t kRomSizeMask = 0xFFFE0000u;
constexpr uint32_t kSmallRomLimit = 0x60000u;  // masked sizes above it are 512 KiB or more
}  // namespace

int32_t NarrowDualRomUsable(uint32_t romSize, int supportsBastionBiosII) {
  return (romSize & kRomSizeMask) > kSmallRomLimit && supportsBastionBiosII != 0 ? 1 : 0;
}

uint32_t PicturesReleasedSpace(uint32_t image, uint32_t prismProbe, uint32_t cadenzaProbe) {
  if (image == kFreeSpaceUnknown || prismProbe == kFreeSpaceUnknown || cadenzaProbe == kFreeSpaceUnknown)
    return kFreeSpaceUnknown;
  const uint64_t space = uint64_t{prismProbe} + cadenzaProbe - image;
  return space < kFreeSpaceUnknown ? static_cast<uint32_t>(space) : kFreeSpaceUnknown;
}

int32_t DecideDualBiosMode(int32_t dualRomUsable, const SpaceTable& table) {
  if (!dualRomUsable) return 1;
  const uint32_t rom1 = PicturesReleasedSpace(table.rom1Image, table.rom1Prism, table.rom1Cadenza);
  const uint32_t rom2 = PicturesReleasedSpace(table.rom2Image, table.rom2Prism, table.rom2Cadenza);
  if (rom1 == rom2 || rom1 == kFreeSpaceUnknown || rom2 == kFreeSpaceUnknown) return 1;
  return 2;
}

void AppendBiosVersion(char (&line)[kBiosNameLineSize], const char* version) {
  const size_t used = std::strlen(line);
  std::snprintf(line + used, sizeof line - used, ", %s", version);
}
