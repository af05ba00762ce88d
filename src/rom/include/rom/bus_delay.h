#ifndef LUMORA_ROM_BUS_DELAY_H
#define LUMORA_ROM_BUS_DELAY_H

// The short pause between GPIO operations that a write to the unused I/O port 0xEB gives on
// hardware. A user-mode process cannot write I/O ports (and Wine gives no such access), so the
// pause is a busy wait of the same order, about a microsecond.
void BusDelay();

#endif
