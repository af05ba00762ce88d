// The main window's drawing resources: made once at window creation, kept for its life.
#ifndef LUMORA_UI_WINDOW_RESOURCES_H
#define LUMORA_UI_WINDOW_RESOURCES_H

#include <windows.h>

#include "KorvoCLibA.h"

constexpr int kButtonCount = 6;

// A picture button: its skin-sized bitmap selected into a memory context, the region of its
// non-mask pixels (in client coordinates) and its state.
struct Button {
  HBITMAP bitmap;
  HDC memory;
  HRGN region;
  int state;  // a ButtonState
};

enum ButtonState {
  kButtonIdle = 0,     // black caption, regular font
  kButtonLit = 1,      // white caption, bold font
  kButtonClicked = 2,  // released on; drawn idle until the mouse moves over it again
};

struct WindowResources {
  Button buttons[kButtonCount];
  SIZE blitExtent;      // the size of the first button's bitmap, used for all six
  HBITMAP skinCopy;     // a second copy of the skin, the source of skinClip
  HRGN skinClip;        // the skin's non-mask pixels: clips the status panel and the gauge
  HFONT labelFont;      // the panel's labels
  HFONT valueFont;      // the panel's values
  HFONT compactFont;    // a panel value too wide for one line, as two lines
  HFONT captionFont;    // idle captions and phase messages
  HFONT boldFont;       // lit captions
  TEXTMETRICA metrics;  // of the window's default font: the panel's line step
  HBRUSH gaugeRemaining;
  HBRUSH gaugeDone;
  HPEN nullPen;
};

extern WindowResources gWindowResources;

// The skin: shapes the window and paints its background. Made with the window procedure's
// first message; lives until the process ends.
CAnyForm& SkinForm();

// The mask colour of the skin and the button bitmaps: its pixels lie outside the shape.
constexpr BYTE kMaskRed = 252, kMaskGreen = 254, kMaskBlue = 252;
constexpr COLORREF kMaskColour = RGB(kMaskRed, kMaskGreen, kMaskBlue);

// Loads the six button bitmaps (the first step, before the window shows itself).
void LoadButtonBitmaps();
// Makes the rest of the resources above from the window's device context dc.
void CreateDrawingResources(HDC dc);
// Frees the buttons' memory contexts, bitmaps and regions.
void FreeButtonResources();

#endif
