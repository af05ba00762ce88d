// What start-up does with the dumps before the analysis: keeps each ROM's content, saves the
// backups and checks each ROM with the module tool.
#ifndef LUMORA_COMMANDS_ROM_SAFEGUARD_H
#define LUMORA_COMMANDS_ROM_SAFEGUARD_H

#include "commands/board.h"
#include "commands/command_host.h"

// Reads the dumps ("~tt@123!.tmp", and "~tt@323!.tmp" when rom2Dumped) into the ROM records,
// saves a backup of each content not yet kept, and marks and tells each ROM that fails the
// tool's " --check".
void SafeguardDumpedRoms(CommandHost& host, Board& board, bool rom2Dumped);

// Updates and switches leave a damaged ROM alone until it is repaired, and change nothing while a
// ROM could not be read: true (after telling the user) then.
bool RefuseWhileRomDamaged(CommandHost& host);

#endif
