// Putting an image on a chip safely: only the blocks that differ are written (each tried twice),
// the whole chip is read back and compared with the image, and when anything fails the content
// read before is written back the same way and verified.
#ifndef LUMORA_FLASH_CHIP_CHIP_WRITE_H
#define LUMORA_FLASH_CHIP_CHIP_WRITE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flash_chip/chip_access.h"

constexpr uint32_t kChipBlock = 0x10000;  // the unit compared and written: an erase block of every chip in use

// The offsets of the kChipBlock blocks in which a and b (of equal size) differ.
std::vector<uint32_t> DifferingBlocks(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// What the chip verifiably holds after WriteChipImage.
enum class ChipHolds {
  kPlanned,  // the image, read back whole
  kBefore,   // the write failed; the content from before is back, read back whole
  kNeither,  // neither could be verified: the chip may not start the PC
};

struct ChipWriteSteps {
  // Before each block is written, and once more when the pass has written them all: how many
  // blocks of the pass are done, of how many, and whether the pass writes the content from
  // before back.
  std::function<void(size_t done, size_t total, bool writingBack)> block;
  // Before each whole read-back, the same flag.
  std::function<void(bool writingBack)> readBack;
};

struct ChipWriteResult {
  ChipHolds holds = ChipHolds::kNeither;
  size_t blocksPlanned = 0;  // blocks of the image that differ from before
  size_t blocksWritten = 0;  // of them, written and checked before the write stopped
  std::string failure;       // empty when the chip holds the image
};

// Writes planned over before, the chip's content as just read (both of the chip's size).
ChipWriteResult WriteChipImage(ChipAccess& chip, const std::vector<uint8_t>& before,
                               const std::vector<uint8_t>& planned, const ChipWriteSteps& steps);

#endif
