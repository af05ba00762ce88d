#ifndef LUMORA_UI_RESTART_H
#define LUMORA_UI_RESTART_H

#include <windows.h>

// Asks whether to restart the system now (owned by window) and, on Yes, asks the system to
// restart, with the shutdown privilege enabled first on the NT family.
void OfferRestart(HWND window);

#endif
