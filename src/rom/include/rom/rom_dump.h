// Copying the live ROM into a file, through the same chip seam as programming it.
#ifndef LUMORA_ROM_ROM_DUMP_H
#define LUMORA_ROM_ROM_DUMP_H

#include "rom/flash_chip.h"
#include "rom/flash_program.h"

// Copies the live ROM, byte for byte from its first byte, into fileName (created anew), in
// 16-byte pieces, calling progress after each piece with its offset (before it is counted) and
// the ROM size. An earlier file of that name is deleted first, read-only or not, so that no
// stale image is ever taken for the dump. No file is left unless the dump is done: a ROM that could
// not be read is never a file of 0xFF bytes that the check would call damaged.
enum class DumpResult { kDone, kUnreadable, kNotWritten };
DumpResult DumpRom(FlashChip& chip, const char* fileName, const FlashProgress& progress);

#endif
