// The image work of the dual-BIOS switch on the ROM image work files: portable.
#ifndef LUMORA_SKIN_LEVEL_SWITCH_H
#define LUMORA_SKIN_LEVEL_SWITCH_H

#include <cstdint>

#include "skin/rom_edits.h"

// The upgrade: copies the level-2 image at source over "~tt@323!.tmp" (once more at once when
// the copy fails), records a level-2 image that is not exactly romSize bytes as a failed edit
// (the flash writes the ROM's size and no more, so a longer image would reach ROM 2 cut short),
// and releases from "~tt@123!.tmp" what the level-2 BIOS leaves no room for. False, with
// nothing released, when the level-2 image could not be copied.
bool PutLevel2Image(const char* source, uint32_t romSize, RomEdits& edits);

// The restore: ROM 1's image becomes ROM 2's ("~tt@123!.tmp" copied over "~tt@323!.tmp").
// False when the copy failed.
bool PutRom1ImageIntoRom2();

#endif
