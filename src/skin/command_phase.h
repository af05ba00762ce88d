// What the main window shows while the update or the dual-BIOS switch runs.
#ifndef LUMORA_SKIN_COMMAND_PHASE_H
#define LUMORA_SKIN_COMMAND_PHASE_H

#include <windows.h>

#include <cstdint>

#include "state/program_state.h"
#include "ui/repaint.h"

// Shows phase with an empty gauge, painted at once.
inline void ShowPhase(HWND window, int32_t phase) {
  gUiPhase = phase;
  gProgressGauge = 0;
  RepaintNow(window);
}

// Shows the status panel again, painted at once.
inline void ShowReady(HWND window) {
  gUiPhase = kPhaseReady;
  RepaintNow(window);
}

#endif
