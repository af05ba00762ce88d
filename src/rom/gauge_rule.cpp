#include "rom/gauge_rule.h"

bool AdvanceGaugeValue(uint32_t& gauge, uint32_t offset, uint32_t size, uint32_t base, uint32_t step) {
  const uint32_t onePercent = size / 100;
  // A ROM below 100 bytes does not exist; the guard only keeps the division defined.
  if (onePercent == 0 || step == 0) return false;
  const uint32_t percent = offset / onePercent;
  if (percent <= (gauge - base) / step) return false;
  gauge += step;
  return true;
}
