// What the main window shows while a command runs.
#ifndef LUMORA_COMMANDS_COMMAND_PHASE_H
#define LUMORA_COMMANDS_COMMAND_PHASE_H

#include <cstdint>

#include "commands/command_host.h"
#include "rom/flash_program.h"

// Shows phase with an empty gauge, painted at once.
void ShowPhase(CommandHost& host, int32_t phase);

// Shows the status panel again, painted at once.
void ShowReady(CommandHost& host);

// The progress rule of the dump and the flash, called after each 16-byte piece: advances the
// ProgressGauge from base by step (see AdvanceGaugeValue) and, when it moved, paints the gauge.
FlashProgress GaugeProgress(CommandHost& host, uint32_t base, uint32_t step);

#endif
