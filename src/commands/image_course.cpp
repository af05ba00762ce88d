#include "commands/image_course.h"

#include "commands/command_phase.h"
#include "commands/command_texts.h"
#include "state/program_state.h"
#include "state/work_files.h"

namespace {
// The number of runs an edit takes is the target's; each run ends a quarter of the way still
// to go, so the gauge moves with every run and never reaches its end before the flash.
constexpr uint32_t kEditGaugeShare = 4;

void AdvanceGaugeForEdit(CommandHost& host) {
  const uint32_t step = (kGaugeWidth - gProgressGauge) / kEditGaugeShare;
  if (step == 0) return;
  gProgressGauge += step;
  host.ShowGauge();
}
}  // namespace

int VerifyImagesForFlash(CommandHost& host, const RomEdits& edits) {
  bool sound = !edits.Failed();
  if (sound) {
    const TopmostScope topmost(host);
    sound = ImagesToFlashPassToolCheck();
  }
  if (sound) return 1;
  host.ShowMessage(kImageCheckMessage, MessageKind::kError);
  return 0;
}

std::optional<ConfirmedPlan> PrepareImagesForFlash(CommandHost& host, Board& board, const ImagePreparation& prepare,
                                                   const std::string& reason) {
  const RomSnapshot before;
  RomEdits edits([&host] { AdvanceGaugeForEdit(host); });
  if (prepare(edits) && VerifyImagesForFlash(host, edits))
    if (std::optional<ConfirmedPlan> plan = ConfirmFlashOfWorkImages(host, board, reason)) return plan;
  before.Restore();  // a later command must not flash what this one left unchecked
  DeleteEditLeftovers();
  ShowReady(host);
  return std::nullopt;
}
