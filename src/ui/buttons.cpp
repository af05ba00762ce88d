#include "ui/buttons.h"

#include <cstdio>

#include "resource.h"

const ButtonSpec kButtonSpecs[kButtonCount] = {
    {"Load Image", IDB_BUTTON_LOAD, {53, 305, 183, 330}, 'L'},
    {"Update to BIOS", IDB_BUTTON_UPDATE, {200, 305, 330, 330}, 'U'},
    {"Bastion BIOS", IDB_BUTTON_BASTION, {349, 305, 479, 330}, 'B'},
    {"Korvo WebSite", IDB_BUTTON_WEB, {53, 334, 183, 352}, 'W'},
    {"About", IDB_BUTTON_ABOUT, {200, 334, 330, 352}, 'A'},
    {"Exit", IDB_BUTTON_EXIT, {349, 334, 479, 352}, 'X'},
};

namespace {
// The caption with its access key underlined: "&" before the key's first occurrence.
void CaptionWithAccessKey(const ButtonSpec& spec, char (&text)[64]) {
  const char* caption = spec.caption;
  const char lower = static_cast<char>(spec.accessKey - 'A' + 'a');
  int at = 0;
  while (caption[at] && caption[at] != spec.accessKey && caption[at] != lower) ++at;
  std::snprintf(text, sizeof text, "%.*s&%s", at, caption, caption + at);
}

constexpr COLORREF kLitCaptionColour = RGB(255, 255, 255);
constexpr COLORREF kIdleCaptionColour = RGB(0, 0, 0);

bool Holds(int button, POINT client) {
  HRGN region = gWindowResources.buttons[button].region;
  return region && PtInRegion(region, client.x, client.y);
}
}  // namespace

int FindButtonByKey(char key) {
  const char upper = key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
  for (int i = 0; i < kButtonCount; ++i)
    if (kButtonSpecs[i].accessKey == upper) return i;
  return -1;
}

int FindButton(POINT client) {
  for (int i = 0; i < kButtonCount; ++i)
    if (Holds(i, client)) return i;
  return -1;
}

void PaintButton(HDC dc, int button, bool lit) {
  const WindowResources& r = gWindowResources;
  const Button& b = r.buttons[button];
  if (!b.region) return;  // without its region the blit would cover the window with mask colour
  SelectClipRgn(dc, b.region);
  BitBlt(dc, 0, 0, r.blitExtent.cx, r.blitExtent.cy, b.memory, 0, 0, SRCCOPY);
  SetTextColor(dc, lit ? kLitCaptionColour : kIdleCaptionColour);
  SelectObject(dc, lit ? r.boldFont : r.captionFont);
  RECT caption = kButtonSpecs[button].captionRect;
  char text[64];
  CaptionWithAccessKey(kButtonSpecs[button], text);
  DrawTextA(dc, text, -1, &caption, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void LightButtons(HWND window, POINT client) {
  HDC dc = GetDC(window);
  SetBkMode(dc, TRANSPARENT);
  const int under = FindButton(client);
  Button* buttons = gWindowResources.buttons;
  if (under >= 0 && buttons[under].state != kButtonLit) {
    buttons[under].state = kButtonLit;
    PaintButton(dc, under, true);
  }
  for (int i = 0; i < kButtonCount; ++i) {
    if (!Holds(i, client) && buttons[i].state != kButtonIdle) {
      buttons[i].state = kButtonIdle;
      PaintButton(dc, i, false);
    }
  }
  ReleaseDC(window, dc);
}
