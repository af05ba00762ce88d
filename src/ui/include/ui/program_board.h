// The board as the board library gives it to the program: its identity, live flash ROM and
// GPIO lines, over the shared hardware objects.
#ifndef LUMORA_UI_PROGRAM_BOARD_H
#define LUMORA_UI_PROGRAM_BOARD_H

#include "commands/board.h"

// Valid once the hardware objects exist; lives as long as the process.
Board& ProgramBoard();

#endif
