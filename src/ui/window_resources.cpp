#include "ui/window_resources.h"

#include "resource.h"
#include "state/process.h"
#include "ui/buttons.h"

WindowResources gWindowResources;

CAnyForm& SkinForm() {
  static CAnyForm form;
  return form;
}

namespace {
constexpr char kFontFace[] = "Arial";
constexpr int kFontHeight = 16;
constexpr int kCompactFontHeight = 14;  // two lines of it fill one panel line step
constexpr int kRegularWeight = 400;
constexpr int kBoldWeight = 800;
constexpr BYTE kDefaultCharset = 1;
constexpr COLORREF kGaugeRemainingColour = RGB(127, 0, 0);
constexpr COLORREF kGaugeDoneColour = RGB(220, 220, 220);

HFONT MakeFont(int weight, int height = kFontHeight) {
  return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, kDefaultCharset, 0, 0, 0, 0, kFontFace);
}

HBITMAP LoadBitmapResource(int id) { return LoadBitmapA(gInstance, MAKEINTRESOURCEA(id)); }
}  // namespace

void LoadButtonBitmaps() {
  for (int i = 0; i < kButtonCount; ++i)
    gWindowResources.buttons[i].bitmap = LoadBitmapResource(kButtonSpecs[i].bitmapId);
}

void CreateDrawingResources(HDC dc) {
  WindowResources& r = gWindowResources;
  for (Button& button : r.buttons) button.memory = CreateCompatibleDC(dc);
  BITMAP first = {};
  GetObjectA(r.buttons[0].bitmap, sizeof first, &first);
  r.blitExtent = {first.bmWidth, first.bmHeight};
  for (Button& button : r.buttons) {
    button.region = CAnyForm::BitmapToRegion(button.bitmap, kMaskColour, kMaskColour);
    SelectObject(button.memory, button.bitmap);
  }
  r.skinCopy = LoadBitmapResource(IDB_SKIN);
  const RECT skinArea = {0, 0, r.blitExtent.cx, r.blitExtent.cy};
  r.skinClip = CAnyForm::BitmapRegion(r.skinCopy, kMaskColour, &skinArea, TRUE);
  r.labelFont = MakeFont(kRegularWeight);
  r.valueFont = MakeFont(kRegularWeight);
  r.compactFont = MakeFont(kRegularWeight, kCompactFontHeight);
  r.captionFont = MakeFont(kRegularWeight);
  r.boldFont = MakeFont(kBoldWeight);
  GetTextMetricsA(dc, &r.metrics);
  r.gaugeRemaining = CreateSolidBrush(kGaugeRemainingColour);
  r.gaugeDone = CreateSolidBrush(kGaugeDoneColour);
  r.nullPen = CreatePen(PS_NULL, 0, kGaugeRemainingColour);
}

void FreeButtonResources() {
  for (Button& button : gWindowResources.buttons) {
    if (button.memory) DeleteDC(button.memory);
    if (button.bitmap) DeleteObject(button.bitmap);
    if (button.region) DeleteObject(button.region);
    button = Button{};
  }
}
