// The six picture buttons: their table, hit testing, lighting and painting.
#ifndef LUMORA_UI_BUTTONS_H
#define LUMORA_UI_BUTTONS_H

#include <windows.h>

#include "ui/window_resources.h"

// Buttons in the order in which they are created, hit-tested and painted.
enum ButtonIndex {
  kButtonLoadImage = 0,
  kButtonUpdate = 1,
  kButtonBastion = 2,
  kButtonWebSite = 3,
  kButtonAbout = 4,
  kButtonExit = 5,
};

struct ButtonSpec {
  const char* caption;
  int bitmapId;
  RECT captionRect;  // client coordinates; the caption is centred in it
  char accessKey;    // upper case; underlined in the caption, pressed alone or with Alt
};

extern const ButtonSpec kButtonSpecs[kButtonCount];

// The first button, in table order, whose region holds the client point; -1 for none.
int FindButton(POINT client);

// The button whose access key this is, in either case; -1 for none.
int FindButtonByKey(char key);

// Draws one button into dc (transparent background mode): its bitmap clipped to its region and
// its caption, white and bold when lit, black and regular when not.
void PaintButton(HDC dc, int button, bool lit);

// Lights the button under the client point and dims every other lit button.
void LightButtons(HWND window, POINT client);

#endif
