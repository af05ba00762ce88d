#include "rom/rom_select.h"

#include "state/program_state.h"

int SelectRom(RomLines& lines, int rom) {
  return SelectRomOn(lines, rom, gBoardFeatures.senseLine, gBoardFeatures.toggleLine);
}
