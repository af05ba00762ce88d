#ifndef LUMORA_UI_STATUS_PANEL_H
#define LUMORA_UI_STATUS_PANEL_H

#include <windows.h>

// The main window's paint handler: the skin, the phase message or the status panel, the six
// buttons idle, and the gauge while busy. Changes nothing but the paint context.
void PaintMainWindow(HWND window);

#endif
