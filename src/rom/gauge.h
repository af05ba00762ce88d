#ifndef LUMORA_ROM_GAUGE_H
#define LUMORA_ROM_GAUGE_H

#include <windows.h>

#include <cstdint>

// The progress rule of the dump and the flash, called after each 16-byte piece: advances the
// ProgressGauge (see AdvanceGaugeValue) and, when it moved, paints the gauge rectangle at once.
void AdvanceGauge(HWND window, uint32_t offset, uint32_t size, uint32_t base, uint32_t step);

#endif
