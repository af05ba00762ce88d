// Builds Award ROM images in the layout of real boards with the module tool's own library: the
// synthetic code below the decompression block, that block and the boot block, the system BIOS
// first at 0 with its end and checksum bytes, then the other modules one by one as the tool adds
// them.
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
  uint64_t seed = 0;                // for the code below the decompression block and the blocks
  std::vector<ModulePlan> modules;  // in image order; the first is the system BIOS
  // The free space (as the tool reports it) the image ends with, exactly: the processor-update
  // module (incompressible, stored) is sized to leave it. It is placed after fillerAfter modules.
  size_t freeSpace = 0;
  size_t fillerAfter = 2;
  uint64_t fillerSeed = 0;
};

// The image, or false with a reason when the plan does not fit.
bool BuildImage(const ImagePlan& plan, std::vector<uint8_t>& image, std::string& error);

#endif
