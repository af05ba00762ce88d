#include "rom/board_rom_lines.h"

#include "rom/rom_select.h"

int SelectRom(int rom) {
  BoardRomLines lines;
  return SelectRom(lines, rom);
}
