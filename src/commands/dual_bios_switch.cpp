#include "commands/dual_bios_switch.h"

#include "commands/command_phase.h"
#include "commands/command_texts.h"
#include "commands/image_course.h"
#include "commands/rom_safeguard.h"
#include "skin/level2_image.h"
#include "skin/level_switch.h"
#include "state/program_state.h"

namespace {
int PrepareUpgrade(CommandHost& host, Board& board, RomEdits& edits) {
  if (PutLevel2Image(Level2ImageFor(board.identity.PciVendor()), board.chip.Size(), edits)) return 1;
  host.ShowMessage(kLevel2CopyMessage, MessageKind::kError);
  return 0;
}

int PrepareRestore(CommandHost& host) {
  if (PutRom1ImageIntoRom2()) return 1;
  host.ShowMessage(kRestoreCopyMessage, MessageKind::kError);
  return 0;
}
}  // namespace

int PrepareDualBiosSwitch(CommandHost& host, Board& board, RomEdits& edits) {
  const TopmostScope topmost(host);
  switch (gModeSwitchRequest) {
    case kSwitchUpgrade:
      return PrepareUpgrade(host, board, edits);
    case kSwitchRestore:
      return PrepareRestore(host);
  }
  return 0;
}

std::optional<ConfirmedPlan> RunDualBiosSwitch(CommandHost& host, Board& board) {
  if (RefuseWhileRomDamaged(host)) return std::nullopt;
  if (!gBoardFeatures.dualRomUsable) {  // the dialog would offer nothing that OK could do
    gModeSwitchRequest = kSwitchNone;
    host.ShowMessage(kNoSecondRomMessage, MessageKind::kError);
    return std::nullopt;
  }
  gModeSwitchRequest = host.ChooseSwitch();
  if (gModeSwitchRequest == kSwitchNone) return std::nullopt;
  ShowPhase(host, gModeSwitchRequest == kSwitchUpgrade ? kPhaseUpgradingBastion : kPhaseRestoringBastion);
  // The restore adds ROM 1's modules to ROM 2: no ROM only loses modules.
  const char* reason = gModeSwitchRequest == kSwitchUpgrade ? kUpgradeReason : "";
  return PrepareImagesForFlash(
      host, board, [&host, &board](RomEdits& edits) { return PrepareDualBiosSwitch(host, board, edits); },
      reason);
}
