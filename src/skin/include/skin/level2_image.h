// Which shipped level-2 image goes into ROM 2 for the Bastion BIOS 2 upgrade: portable.
#ifndef LUMORA_SKIN_LEVEL2_IMAGE_H
#define LUMORA_SKIN_LEVEL2_IMAGE_H

#include <cstdint>

#include "state/work_files.h"

constexpr uint16_t kNvidiaVendorId = 0x10DE;  // PCI vendor id of the boards that take "3nd.dat"

// "3nd.dat" for boards whose PCI vendor is NVIDIA, "2nd.dat" for every other vendor value (also
// 0xFFFF, an unreadable vendor).
inline const char* Level2ImageFor(uint16_t vendorId) {
  return vendorId == kNvidiaVendorId ? ShippedFiles::kLevel2ImageNvidia : ShippedFiles::kLevel2Image;
}

#endif
