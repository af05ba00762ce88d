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

int32_t DecideDualBiosMode(int32_t dualRomUsable, uint32_t rom1Image, uint32_t rom2Image) {
  if (!dualRomUsable) return 1;
  if (rom1Image == rom2Image || rom1Image == kFreeSpaceUnknown || rom2Image == kFreeSpaceUnknown) return 1;
  return 2;
}

void AppendBiosVersion(char (&line)[kBiosNameLineSize], const char* version) {
  const size_t used = std::strlen(line);
  std::snprintf(line + used, sizeof line - used, ", %s", version);
}
