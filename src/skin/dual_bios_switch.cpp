#include "skin/dual_bios_switch.h"

// The dual-BIOS switch is not built yet: the button does nothing and nothing is flashed.
int RunDualBiosSwitch(HWND) { return 0; }
