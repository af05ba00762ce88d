#ifndef LUMORA_ROM_ROM_SELECT_H
#define LUMORA_ROM_ROM_SELECT_H

#include "rom/rom_lines.h"

// Makes ROM 1 or ROM 2 live through the board's GPIO lines (the sense and toggle lines of
// BoardFeatures). Returns 1 when that ROM is live, 0 when it did not become live. On a board
// without Bastion BIOS II it returns 1 at once without touching any line.
int SelectRom(RomLines& lines, int rom);

// SelectRom on the board library's lines (the Windows program).
int SelectRom(int rom);

#endif
