// Restoring a ROM from a ROM image file (a backup or any other) chosen through Load Image.
#ifndef LUMORA_COMMANDS_ROM_RESTORE_H
#define LUMORA_COMMANDS_ROM_RESTORE_H

#include "commands/board.h"
#include "commands/command_host.h"

// Whether fileName names a ROM image file (".bin", in any case) rather than a picture.
bool IsRomImageFileName(const char* fileName);

// Loads the ROM image at path (fileName: its last part) when it is exactly the ROM's size and
// passes the module tool's check; it then replaces any loaded picture (the panel shows it).
// Otherwise tells why and leaves what was loaded as it was. True when loaded.
bool LoadRomImageFile(CommandHost& host, Board& board, const char* path, const char* fileName);

// "Update to BIOS" with a ROM image loaded: asks which ROM(s) to write it to (ROM 1 alone on a
// one-ROM board), shows the plan, and for an image whose system BIOS this board has never held
// (in its ROMs, backups or level-2 images) asks once more, then writes and verifies (FlashRoms). Returns 1 when written
// and verified (the window then closes), 0 when it stopped.
int RunRomRestore(CommandHost& host, Board& board);

#endif
