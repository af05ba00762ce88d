// Everything a command needs of the board: its identity, the live flash ROM and the GPIO lines
// that choose it.
#ifndef LUMORA_COMMANDS_BOARD_H
#define LUMORA_COMMANDS_BOARD_H

#include "platform/board_identity.h"
#include "rom/flash_chip.h"
#include "rom/rom_select.h"

struct Board {
  BoardIdentity& identity;
  FlashChip& chip;
  RomLines& lines;
};

#endif
