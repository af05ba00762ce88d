// The shared hardware objects of the process. Each is made once at start-up, on the heap, and
// lives until the process ends; nothing destroys them.
#ifndef LUMORA_PLATFORM_HARDWARE_H
#define LUMORA_PLATFORM_HARDWARE_H

#include "KorvoCLibA.h"
#include "platform/module_tool.h"

extern CMemoryIo* gMemoryIo;            // the driver; its handle goes to the four below
extern CAwardBiosRom* gBiosRom;         // the live flash ROM
extern CMbInformation* gMbInformation;  // board identity and features
extern CPci* gPci;                      // GPIO lines that select the live ROM, PCI vendor id
extern CCmos* gCmos;                    // CMOS bytes

// Builds the objects above in their fixed order, and gToolFileName; driverPath is the driver file's full
// path.
void CreateHardwareObjects(const char* driverPath);

#endif
