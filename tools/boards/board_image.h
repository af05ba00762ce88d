// Builds Award-style ROM images with the module tool's own library: synthetic decompression
// and boot blocks, then the modules one by one as the tool would add them.
#ifndef BOARDS_BOARD_IMAGE_H
#define BOARDS_BOARD_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ModulePlan {
  uint16_t type = 0;
  std::string name;
  std::vector<uint8_t> data;  // uncompressed contents
};

struct ImagePlan {
  size_t romSize = 0;
  uint64_t seed = 0;                // for the decompression and boot blocks
  std::vector<ModulePlan> modules;  // in image order; the first is the system BIOS
  // The free compressed-code space the image ends with, exactly: the processor-update module
  // (incompressible, stored) is sized to leave it. It is placed after fillerAfter modules.
  size_t freeSpace = 0;
  size_t fillerAfter = 2;
  uint64_t fillerSeed = 0;
};

// The image, or false with a reason when the plan does not fit.
bool BuildImage(const ImagePlan& plan, std::vector<uint8_t>& image, std::string& error);

#endif
