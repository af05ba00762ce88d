#include "commands/command_phase.h"

#include "rom/gauge_rule.h"
#include "state/program_state.h"

void ShowPhase(CommandHost& host, int32_t phase) {
  gUiPhase = phase;
  gProgressGauge = 0;
  host.ShowPhaseNow();
}

void ShowReady(CommandHost& host) {
  gUiPhase = kPhaseReady;
  host.ShowPhaseNow();
}

FlashProgress GaugeProgress(CommandHost& host, uint32_t base, uint32_t step) {
  return [&host, base, step](uint32_t offset, uint32_t size) {
    if (AdvanceGaugeValue(gProgressGauge, offset, size, base, step)) host.ShowGauge();
  };
}
