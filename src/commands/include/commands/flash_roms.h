// Writing the ROM image work files back into the flash ROM(s) after an update or a dual-BIOS
// switch has prepared them.
#ifndef LUMORA_COMMANDS_FLASH_ROMS_H
#define LUMORA_COMMANDS_FLASH_ROMS_H

#include "commands/board.h"
#include "commands/command_host.h"

// Writes ROM 2 from "~tt@323!.tmp" (when dual ROM usable) and then ROM 1 from "~tt@123!.tmp",
// with the gauge, then sets the reboot flag and closes the window. Call it only after the images
// have passed VerifyImagesForFlash, with a busy UiPhase shown and the gauge at 0.
// Before anything is erased both images are read whole: one that cannot be opened or is shorter
// than the ROM stops with "Lumora runtime error!(001)" (ROM 2) or "(002)" (ROM 1). Every block
// is read back after writing; a block that still differs after one more erase and write stops
// with "Lumora runtime error!(009)". Failures to make a ROM live give "(007)", "(008)", "(015)".
// Returns 1 when every ROM was written and verified, 0 after a failure: the reboot flag then
// stays 0 and the window stays open, its busy phase still shown.
int FlashRoms(CommandHost& host, Board& board);

#endif
