// How long steps show progress while the message loop is blocked: the window (or a part of it)
// is invalidated without erasing, and either painted at once or with the next paint message.
#ifndef LUMORA_UI_REPAINT_H
#define LUMORA_UI_REPAINT_H

#include <windows.h>

// Invalidates the whole window without erasing; painted with the next paint message.
inline void RequestRepaint(HWND window) { InvalidateRect(window, nullptr, FALSE); }

// Invalidates the whole window without erasing and paints it at once.
inline void RepaintNow(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

// Invalidates one rectangle without erasing and paints it at once.
inline void RepaintNow(HWND window, const RECT& area) {
  InvalidateRect(window, &area, FALSE);
  UpdateWindow(window);
}

#endif
