#include "rom/rom_select.h"

#include "state/program_state.h"

namespace {
// One falling edge of the toggle line switches the live ROM; the line ends up enabled.
void PulseToggleLine(RomLines& lines, int toggleLine) {
  lines.BusDelay();
  lines.BusDelay();
  lines.EnableLine(toggleLine);
  lines.BusDelay();
  lines.DisableLine(toggleLine);
  lines.BusDelay();
  lines.EnableLine(toggleLine);
}
}  // namespace

int SelectRomOn(RomLines& lines, int rom, int senseLine, int toggleLine) {
  if (!lines.HasDualRom()) return 1;
  const int wanted = rom == 2 ? 1 : 0;
  for (int attempt = 0; attempt < kSelectAttempts; ++attempt) {
    if (lines.ReadLine(senseLine) == wanted) return 1;
    PulseToggleLine(lines, toggleLine);
  }
  return 0;
}

int SelectRom(RomLines& lines, int rom) {
  return SelectRomOn(lines, rom, gBoardFeatures.senseLine, gBoardFeatures.toggleLine);
}
