#ifndef LUMORA_SKIN_SKIN_UPDATE_H
#define LUMORA_SKIN_SKIN_UPDATE_H

#include <windows.h>

// The "Update to BIOS" command: checks the loaded picture, asks for the target, checks its
// space and edits the ROM work files. Returns 1 when the flash is to follow, 0 when it stopped
// (after its own message, if any).
int RunSkinUpdate(HWND window);

#endif
