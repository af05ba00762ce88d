#include "ui/load_image.h"

// Load Image is not built yet: the button does nothing and no picture is loaded.
bool LoadSkinImage(HWND) { return false; }
