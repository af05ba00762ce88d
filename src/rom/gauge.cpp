#include "rom/gauge.h"

#include "state/program_state.h"
#include "rom/gauge_rule.h"
#include "ui/repaint.h"

void AdvanceGauge(HWND window, uint32_t offset, uint32_t size, uint32_t base, uint32_t step) {
  if (!AdvanceGaugeValue(gProgressGauge, offset, size, base, step)) return;
  const RECT gauge = {kGaugeLeft, kGaugeTop, kGaugeRight, kGaugeBottom};
  RepaintNow(window, gauge);
}
