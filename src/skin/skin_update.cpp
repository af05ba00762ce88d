#include "skin/skin_update.h"

// The skin update command is not built yet: the button does nothing and nothing is flashed.
int RunSkinUpdate(HWND) { return 0; }
