// The rules of the ROM analysis that need no hardware: portable, tested natively.
#ifndef LUMORA_SKIN_SPACE_RULES_H
#define LUMORA_SKIN_SPACE_RULES_H

#include <cstdint>

#include "state/program_state.h"

// Dual ROM usable: the board has Bastion BIOS II and its ROM holds at least 512 KiB.
int32_t NarrowDualRomUsable(uint32_t romSize, int supportsBastionBiosII);

// DualBiosMode: 1 without a usable second ROM, or when the two untouched images have the same
// free space (the restore makes them equal), or when either query failed; otherwise 2.
int32_t DecideDualBiosMode(int32_t dualRomUsable, uint32_t rom1Image, uint32_t rom2Image);

// Appends ", " and the version to a BiosNameLine that holds the model name; a line that would
// not fit is cut to kBiosNameLineSize - 1 characters.
void AppendBiosVersion(char (&line)[kBiosNameLineSize], const char* version);

#endif
