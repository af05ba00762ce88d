#include "ui/program_board.h"

#include "platform/korvo_board_identity.h"
#include "rom/board_flash_chip.h"
#include "rom/board_rom_lines.h"

Board& ProgramBoard() {
  static KorvoBoardIdentity identity;
  static BoardFlashChip chip;
  static BoardRomLines lines;
  static Board board = {identity, chip, lines};
  return board;
}
