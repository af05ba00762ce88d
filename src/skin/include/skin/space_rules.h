// The rules of the ROM analysis that need no hardware: portable, tested natively.
#ifndef LUMORA_SKIN_SPACE_RULES_H
#define LUMORA_SKIN_SPACE_RULES_H

#include <cstdint>

#include "state/program_state.h"

// Dual ROM usable: the board has Bastion BIOS II and its ROM holds at least 512 KiB.
int32_t NarrowDualRomUsable(uint32_t romSize, int supportsBastionBiosII);

// Free space of a ROM image with every picture released (full-screen logo, Prism skin, further
// picture, Cadenza skin), from the measured image and its Prism and Cadenza probes: each release
// frees exactly the bytes of its modules. kFreeSpaceUnknown when a query it needs failed.
uint32_t PicturesReleasedSpace(uint32_t image, uint32_t prismProbe, uint32_t cadenzaProbe);

// DualBiosMode: 1 without a usable second ROM, when the two images have the same free space with
// every picture released, or when that space of either is unknown; otherwise 2. A picture update
// releases and adds pictures only, so it never changes the mode; the upgrade puts another BIOS
// into ROM 2, and the restore copies ROM 1 there.
int32_t DecideDualBiosMode(int32_t dualRomUsable, const SpaceTable& table);

// Appends ", " and the version to a BiosNameLine that holds the model name; a line that would
// not fit is cut to kBiosNameLineSize - 1 characters.
void AppendBiosVersion(char (&line)[kBiosNameLineSize], const char* version);

#endif
