// Every write into the flash ROMs goes this way: it writes a confirmed plan, reads each ROM back
// whole after writing, and gives a ROM whose write fails its content from before back.
#ifndef LUMORA_COMMANDS_FLASH_ROMS_H
#define LUMORA_COMMANDS_FLASH_ROMS_H

#include "commands/board.h"
#include "commands/command_host.h"
#include "commands/flash_plan.h"

// Writes the plan's ROMs (ROM 2 first) with the gauge: exactly the plan's bytes, whatever the
// work files hold by now. Call it with a busy UiPhase shown and the gauge at 0. Each written ROM
// is read back whole and kept as the ROM's content. When every ROM is verified: says so, sets
// the reboot flag and closes the window; returns 1. When a ROM still fails after its retry:
// writes its content from before back and verifies it, reads the written ROMs anew into the work
// files, checks each with the module tool (one that fails is marked damaged) and analyses them
// again, so that the window goes on from what the ROMs really hold, and tells which ROM holds
// what as read back and checked; returns 0 with the reboot flag untouched and the window open.
// A ROM that cannot be made live stops with "Lumora runtime error!(007)" (ROM 2), "(008)" (ROM 1
// after ROM 2) or "(015)" (ROM 1).
int FlashRoms(CommandHost& host, Board& board, const ConfirmedPlan& plan);

#endif
