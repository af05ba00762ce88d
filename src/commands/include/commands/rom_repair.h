// "Repair ROM...": a damaged ROM gets a sound content back.
#ifndef LUMORA_COMMANDS_ROM_REPAIR_H
#define LUMORA_COMMANDS_ROM_REPAIR_H

#include "commands/board.h"
#include "commands/command_host.h"

// Repairs the first damaged ROM from the backup of what it last held for certain (its last
// write that read back alike, else its last read at a start where it passed the check; see
// rom_history.h), when that backup is there, the ROM's size and passes the check; without one,
// from the newest backup saved as that ROM of this board that passes the check (what BIOS level
// the ROM ran is known only from its backups, never from its damaged content), else from the
// other ROM when it is sound, the question and the plan saying that its content, at the BIOS
// level read from it, is what is written. The question names the source and says which of these
// it is; then comes its write plan, then it is written and verified (FlashRoms). Returns 1 when
// the ROM was written and verified (the window then closes), 0 when it stopped after its
// message: nothing damaged, no source, No to a question, or a failed write.
int RunRepairRom(CommandHost& host, Board& board);

#endif
