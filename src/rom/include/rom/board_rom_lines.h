// The board library's GPIO lines as RomLines.
#ifndef LUMORA_ROM_BOARD_ROM_LINES_H
#define LUMORA_ROM_BOARD_ROM_LINES_H

#include "platform/hardware.h"
#include "rom/bus_delay.h"
#include "rom/rom_lines.h"

class BoardRomLines : public RomLines {
 public:
  bool HasDualRom() override { return gMbInformation->SupportBastionBiosII() != 0; }
  int ReadLine(int line) override { return gPci->IsGPIOEnable(line); }
  void EnableLine(int line) override { gPci->EnableGPIO(line); }
  void DisableLine(int line) override { gPci->DisableGPIO(line); }
  void BusDelay() override { ::BusDelay(); }
};

#endif
