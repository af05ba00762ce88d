#include "ui/status_panel.h"

#include "state/program_state.h"
#include "rom/gauge_rule.h"
#include "ui/buttons.h"
#include "ui/panel_text.h"
#include "ui/window_resources.h"

namespace {
constexpr RECT kPanelRect = {80, 85, 468, 285};
constexpr int kLineGap = 12;
constexpr int kValueColumnMargin = 92;
constexpr COLORREF kPhaseColour = RGB(255, 255, 255);
constexpr COLORREF kLabelColour = RGB(220, 220, 220);
constexpr COLORREF kValueColour = RGB(62, 162, 255);

void DrawPhaseMessage(HDC dc, const char* text) {
  SetTextColor(dc, kPhaseColour);
  SelectObject(dc, gWindowResources.captionFont);
  RECT panel = kPanelRect;
  DrawTextA(dc, text, -1, &panel, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void DrawPanelColumn(HDC dc, int left, const char* const* texts, int lineStep) {
  for (int line = 0; line < kPanelLineCount; ++line) {
    RECT area = {left, kPanelRect.top + line * lineStep, kPanelRect.right, kPanelRect.bottom};
    DrawTextA(dc, texts[line], -1, &area, 0);
  }
}

void DrawStatusPanel(HDC dc) {
  const WindowResources& r = gWindowResources;
  const int lineStep = r.metrics.tmHeight + r.metrics.tmExternalLeading + kLineGap;
  SetTextColor(dc, kLabelColour);
  SelectObject(dc, r.labelFont);
  DrawPanelColumn(dc, kPanelRect.left, kPanelLabels, lineStep);

  SetTextColor(dc, kValueColour);
  SelectObject(dc, r.valueFont);
  SIZE widest = {};
  GetTextExtentPoint32A(dc, kWidestPanelLabel, lstrlenA(kWidestPanelLabel), &widest);
  PanelValues values = FormatPanelValues(gBoardFeatures, gSpaceTable, gLoadedPicture, gBiosNameLine);
  MarkRomState(values, RomRecordOf(1), RomRecordOf(2), gLoadedRomImage);
  const char* texts[kPanelLineCount];
  for (int line = 0; line < kPanelLineCount; ++line) texts[line] = values.line[line].c_str();
  DrawPanelColumn(dc, widest.cx + kValueColumnMargin, texts, lineStep);
}

// The part done in light grey from the left, over a dark red bar; no outline.
void DrawGauge(HDC dc) {
  const WindowResources& r = gWindowResources;
  const int done = kGaugeLeft + static_cast<int>(gProgressGauge);
  SelectObject(dc, r.nullPen);
  SelectObject(dc, r.gaugeRemaining);
  Rectangle(dc, done, kGaugeTop, kGaugeRight, kGaugeBottom);
  SelectObject(dc, r.gaugeDone);
  Rectangle(dc, kGaugeLeft, kGaugeTop, done, kGaugeBottom);
}
}  // namespace

void PaintMainWindow(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  SkinForm().Erase(dc);
  SetBkMode(dc, TRANSPARENT);
  if (const char* phase = PhaseText(gUiPhase)) DrawPhaseMessage(dc, phase);
  for (int i = 0; i < kButtonCount; ++i) PaintButton(dc, i, false);
  SelectClipRgn(dc, gWindowResources.skinClip);
  if (gUiPhase == kPhaseReady)
    DrawStatusPanel(dc);
  else
    DrawGauge(dc);
  EndPaint(window, &paint);
}
