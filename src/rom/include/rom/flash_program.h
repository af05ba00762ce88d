// Programming one ROM from an image in memory, with read-back: portable, tested natively.
#ifndef LUMORA_ROM_FLASH_PROGRAM_H
#define LUMORA_ROM_FLASH_PROGRAM_H

#include <cstdint>
#include <functional>

#include "rom/flash_chip.h"

// Called after each piece written on the first pass, with the piece's offset from the ROM
// start (before it is counted) and the ROM size: the gauge rule.
using FlashProgress = std::function<void(uint32_t offset, uint32_t size)>;

// Writes image[0, size) into the live ROM at start, block by block in ascending order: each
// 64 KB block is erased, written in 16-byte pieces and read back. A block that differs is erased
// and written once more; if it still differs, programming stops there (later blocks keep their
// old contents) and the result is false. The caller has enabled writing and guarantees that
// image holds size bytes. A last block shorter than 64 KB is still erased whole.
bool ProgramRom(FlashChip& chip, const uint8_t* image, uint32_t size, uint32_t start,
                const FlashProgress& progress);

// Puts image[0, size) back into the live ROM at start after a write broke off: only the
// blocks that differ are erased, and of those only the pieces that are not erased flash (all
// 0xFF) are written, so that a bad spot under bytes the old content never used is not met
// again. A block that differs after that is tried once more; false when it still differs.
bool WriteBackRom(FlashChip& chip, const uint8_t* image, uint32_t size, uint32_t start);

// Whether the live ROM from start holds exactly image[0, size): read back whole, piece by piece.
bool RomHolds(FlashChip& chip, const uint8_t* image, uint32_t size, uint32_t start);

#endif
