#include "rom/rom_select.h"

#include "state/program_state.h"
#include "platform/hardware.h"
#include "rom/bus_delay.h"
#include "rom/rom_lines.h"

namespace {
// The board library's GPIO lines.
class BoardRomLines : public RomLines {
 public:
  bool HasDualRom() override { return gMbInformation->SupportBastionBiosII() != 0; }
  int ReadLine(int line) override { return gPci->IsGPIOEnable(line); }
  void EnableLine(int line) override { gPci->EnableGPIO(line); }
  void DisableLine(int line) override { gPci->DisableGPIO(line); }
  void BusDelay() override { ::BusDelay(); }
};
}  // namespace

int SelectRom(int rom) {
  BoardRomLines lines;
  return SelectRomOn(lines, rom, gBoardFeatures.senseLine, gBoardFeatures.toggleLine);
}
