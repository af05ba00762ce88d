#include "ui/about_dialog.h"

// The About box's procedure is not built yet: the button does nothing.
void ShowAboutDialog(HWND) {}
