// Writing the ROM image work files back into the flash ROM(s) after an update or a dual-BIOS
// switch has prepared them.
#ifndef LUMORA_COMMANDS_FLASH_ROMS_H
#define LUMORA_COMMANDS_FLASH_ROMS_H

#include <string>

#include "commands/board.h"
#include "commands/command_host.h"

// Shows the write plan of the images the flash would write (as FlashRoms reads them) against
// the ROMs as they are, with reason saying why a ROM only loses modules. True for Yes; false
// for No or after "(001)" / "(002)".
bool ConfirmFlashOfWorkImages(CommandHost& host, const std::string& reason);

// Writes ROM 2 from "~tt@323!.tmp" (when dual ROM usable) and then ROM 1 from "~tt@123!.tmp"
// through WriteRoms, with the gauge. Call it only after the images have passed
// VerifyImagesForFlash and their plan was confirmed, with a busy UiPhase shown and the gauge at
// 0. Before anything is erased both images are read whole: one that cannot be opened or is
// shorter than the ROM stops with "Lumora runtime error!(001)" (ROM 2) or "(002)" (ROM 1).
// Failures to make a ROM live give "(007)", "(008)", "(015)". Returns 1 when every ROM was
// written and verified (the window then closes with the reboot flag set), 0 otherwise.
int FlashRoms(CommandHost& host, Board& board);

#endif
