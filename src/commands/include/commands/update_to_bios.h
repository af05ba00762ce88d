// The "Update to BIOS" button: what it does depends on what Load Image took.
#ifndef LUMORA_COMMANDS_UPDATE_TO_BIOS_H
#define LUMORA_COMMANDS_UPDATE_TO_BIOS_H

#include "commands/board.h"
#include "commands/command_host.h"
#include "state/loaded_file.h"

// A loaded ROM image is restored (RunRomRestore); otherwise the loaded picture, if any, is put
// into the target the user chooses (RunSkinUpdate) and the ROMs are flashed (FlashRoms). Returns
// 1 when the ROMs were written and verified (the window then closes), 0 when it stopped.
int RunUpdateToBios(CommandHost& host, Board& board, const LoadedFile& loaded);

#endif
