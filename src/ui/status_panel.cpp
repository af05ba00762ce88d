#include "ui/status_panel.h"

#include "rom/gauge_rule.h"
#include "state/loaded_file.h"
#include "state/program_state.h"
#include "ui/buttons.h"
#include "ui/panel_layout.h"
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

void DrawLabels(HDC dc, int lineStep) {
  for (int line = 0; line < kPanelLineCount; ++line) {
    RECT area = {kPanelRect.left, kPanelRect.top + line * lineStep, kPanelRect.right, kPanelRect.bottom};
    DrawTextA(dc, kPanelLabels[line], -1, &area, 0);
  }
}

// Measures text in a font, selecting it into dc.
TextWidth WidthIn(HDC dc, HFONT font) {
  return [dc, font](const std::string& text) {
    SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
  };
}

// A value laid out to be readable whole inside the column from left to the panel's right edge.
void DrawValue(HDC dc, const std::string& value, int left, int top, int lineStep) {
  const WindowResources& r = gWindowResources;
  const ValueLayout layout =
      LayoutPanelValue(value, kPanelRect.right - left, WidthIn(dc, r.valueFont), WidthIn(dc, r.compactFont));
  SelectObject(dc, layout.compact ? r.compactFont : r.valueFont);
  const int step = lineStep / layout.lineCount;
  for (int line = 0; line < layout.lineCount; ++line) {
    RECT area = {left, top + line * step, kPanelRect.right, kPanelRect.bottom};
    DrawTextA(dc, layout.line[line].c_str(), -1, &area, DT_NOPREFIX);
  }
}

void DrawStatusPanel(HDC dc) {
  const WindowResources& r = gWindowResources;
  const int lineStep = r.metrics.tmHeight + r.metrics.tmExternalLeading + kLineGap;
  SetTextColor(dc, kLabelColour);
  SelectObject(dc, r.labelFont);
  DrawLabels(dc, lineStep);

  SetTextColor(dc, kValueColour);
  SelectObject(dc, r.valueFont);
  SIZE widest = {};
  GetTextExtentPoint32A(dc, kWidestPanelLabel, lstrlenA(kWidestPanelLabel), &widest);
  const int column = widest.cx + kValueColumnMargin;
  PanelValues values = FormatPanelValues(gBoardFeatures, gSpaceTable, gLoadedFile.picture, gBiosNameLine);
  MarkRomState(values, RomRecordOf(1), RomRecordOf(2), gLoadedFile.romImage);
  for (int line = 0; line < kPanelLineCount; ++line)
    DrawValue(dc, values.line[line], column, kPanelRect.top + line * lineStep, lineStep);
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
