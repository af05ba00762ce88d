// Writing one ROM image work file into the live flash ROM.
#ifndef LUMORA_ROM_ROM_FLASH_H
#define LUMORA_ROM_ROM_FLASH_H

#include <cstdint>
#include <vector>

#include "rom/flash_chip.h"
#include "rom/flash_program.h"

// Reads the whole work file fileName into image. False when it cannot be opened or read, or
// holds fewer than romSize bytes.
bool LoadRomImage(const char* fileName, uint32_t romSize, std::vector<uint8_t>& image);

// Writes image into the live ROM from start (ROM size bytes, never more than image holds), each
// 64 KB block erased first and read back after, the process at real-time priority for the loop.
enum class FlashResult {
  kDone,
  kImageShort,  // the live ROM is larger than the image: nothing was erased
  kMismatch,    // a block still differed after a second erase and write
};
FlashResult FlashRom(FlashChip& chip, const std::vector<uint8_t>& image, uint32_t start,
                     const FlashProgress& progress);

#endif
