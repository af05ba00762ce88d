// The analysis that turns the dumped ROM images into the SpaceTable, run during window creation.
#ifndef LUMORA_COMMANDS_ROM_ANALYSIS_H
#define LUMORA_COMMANDS_ROM_ANALYSIS_H

#include "commands/board.h"
#include "commands/command_host.h"

// Makes the three probe copies of one ROM's dump (rom 1 or 2) and releases from each the
// pictures that an update of its target releases; false when a copy failed.
bool MakeRomProbes(CommandHost& host, int rom);

// MakeRomProbes during window creation. Returns 1 when window creation goes on, 0 when a copy
// failed: the message is shown, ROM 1 made live and the window closed. Never after a write.
int ProbeRomImages(CommandHost& host, Board& board, int rom);

// Fills BiosNameLine, the narrowed dual-ROM flag, the skin flags and the SpaceTable, and marks
// the loaded picture as none. Returns 0 (after its message) when the board's name or version
// cannot be read; the table then keeps its zeros.
int BuildSpaceTable(CommandHost& host, Board& board);

#endif
