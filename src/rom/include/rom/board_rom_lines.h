// The board library's GPIO lines as RomLines (the Windows program).
#ifndef LUMORA_ROM_BOARD_ROM_LINES_H
#define LUMORA_ROM_BOARD_ROM_LINES_H

#include "platform/hardware.h"
#include "rom/rom_select.h"

// The short pause between GPIO operations that a write to the unused I/O port 0xEB gives on
// hardware. A user-mode process cannot write I/O ports (and Wine gives no such access), so the
// pause is a busy wait of the same order, about a microsecond.
void BusDelay();

class BoardRomLines : public RomLines {
 public:
  bool HasDualRom() override { return gMbInformation->SupportBastionBiosII() != 0; }
  int ReadLine(int line) override { return gPci->IsGPIOEnable(line); }
  void EnableLine(int line) override { gPci->EnableGPIO(line); }
  void DisableLine(int line) override { gPci->DisableGPIO(line); }
  void BusDelay() override { ::BusDelay(); }
};

#endif
