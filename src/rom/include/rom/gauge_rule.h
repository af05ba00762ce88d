// The progress gauge's arithmetic: no Windows types, so it can be tested natively.
#ifndef LUMORA_ROM_GAUGE_RULE_H
#define LUMORA_ROM_GAUGE_RULE_H

#include <cstdint>

// The gauge rectangle in client coordinates; every gauge repaint covers exactly this.
constexpr int kGaugeLeft = 62;
constexpr int kGaugeTop = 280;
constexpr int kGaugeRight = 462;
constexpr int kGaugeBottom = 290;

// One ROM fills the gauge from 0 to 400 in steps of 4; two ROMs fill 200 each, in steps of 2.
constexpr uint32_t kGaugeStepOneRom = 4;
constexpr uint32_t kGaugeStepTwoRoms = 2;
constexpr uint32_t kGaugeBaseFirstRom = 0;
constexpr uint32_t kGaugeBaseSecondRom = 200;

// After the 16-byte piece at offset (counted before it) of a ROM of size bytes: advances gauge
// by step when the percentage done has passed (gauge - base) / step, in unsigned 32-bit
// arithmetic. Moves at most one step per piece. Returns true when gauge moved.
bool AdvanceGaugeValue(uint32_t& gauge, uint32_t offset, uint32_t size, uint32_t base, uint32_t step);

#endif
