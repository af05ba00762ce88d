#ifndef LUMORA_COMMANDS_DUAL_BIOS_SWITCH_H
#define LUMORA_COMMANDS_DUAL_BIOS_SWITCH_H

#include <optional>

#include "commands/board.h"
#include "commands/command_host.h"
#include "commands/flash_plan.h"
#include "skin/rom_edits.h"

// The "Bastion BIOS" command: asks for the dual-BIOS switch (dialog 141), shows its phase,
// prepares the ROM work files, checks the images to be flashed and has their plan confirmed.
// Returns the confirmed plan when the flash is to follow (UiPhase then shows the switch and the
// gauge is 0), none when it stopped (after its own message, if any; UiPhase is then ready, and
// the ROM image work files are as they were).
std::optional<ConfirmedPlan> RunDualBiosSwitch(CommandHost& host, Board& board);

// Prepares the work files for the switch that ModeSwitchRequest asks for, with the window held
// topmost. The upgrade copies the level-2 image for the board's PCI vendor over "~tt@323!.tmp"
// (a second attempt at once if the copy fails) and releases the Prism skin, the further picture
// module and the Cadenza skin from "~tt@123!.tmp"; the restore copies "~tt@123!.tmp" over
// "~tt@323!.tmp". Records in edits each release and a level-2 image that is not exactly the
// ROM's size. Returns 1 when the flash may follow (subject to VerifyImagesForFlash), 0 for no
// request or after "Lumora runtime error!(003)" (upgrade) or "(004)" (restore) when the copy
// failed.
int PrepareDualBiosSwitch(CommandHost& host, Board& board, RomEdits& edits);

#endif
