#ifndef LUMORA_SKIN_DUAL_BIOS_SWITCH_H
#define LUMORA_SKIN_DUAL_BIOS_SWITCH_H

#include <windows.h>

// The "Bastion BIOS" command: asks for the dual-BIOS switch and prepares the ROM work files
// for it. Returns 1 when the flash is to follow, 0 when it stopped.
int RunDualBiosSwitch(HWND window);

#endif
