#include "commands/dual_bios_switch.h"

#include "commands/command_messages.h"
#include "commands/command_phase.h"
#include "commands/image_course.h"
#include "commands/rom_safeguard.h"
#include "platform/files.h"
#include "skin/level2_image.h"
#include "state/program_directory.h"
#include "state/program_state.h"
#include "state/work_files.h"

namespace {
// The flash writes the ROM's size and no more: a longer image would reach ROM 2 cut short.
bool HoldsExactlyTheRom(const char* imageFile, uint32_t romSize) {
  uint64_t size = 0;
  return FileSizeOf(imageFile, &size) && size == romSize;
}

int PrepareUpgrade(CommandHost& host, Board& board, ImageEdits& edits) {
  const char* source = Level2ImageFor(board.identity.PciVendor());
  if (!CopyWholeFile(source, WorkFiles::kRom2Image) && !CopyWholeFile(source, WorkFiles::kRom2Image)) {
    host.ShowMessage(kLevel2CopyMessage, MessageKind::kError);
    return 0;
  }
  if (!HoldsExactlyTheRom(WorkFiles::kRom2Image, board.chip.Size())) edits.MarkFailed();
  ReleaseForLevel2(edits);
  return 1;
}

int PrepareRestore(CommandHost& host) {
  if (CopyWholeFile(WorkFiles::kRom1Image, WorkFiles::kRom2Image)) return 1;
  host.ShowMessage(kRestoreCopyMessage, MessageKind::kError);
  return 0;
}
}  // namespace

int PrepareDualBiosSwitch(CommandHost& host, Board& board, ImageEdits& edits) {
  SetProgramDirectory();
  const TopmostScope topmost(host);
  switch (gModeSwitchRequest) {
    case kSwitchUpgrade:
      return PrepareUpgrade(host, board, edits);
    case kSwitchRestore:
      return PrepareRestore(host);
  }
  return 0;
}

int RunDualBiosSwitch(CommandHost& host, Board& board) {
  if (RefuseWhileRomDamaged(host)) return 0;
  gModeSwitchRequest = host.ChooseSwitch();
  if (gModeSwitchRequest == kSwitchNone) return 0;
  ShowPhase(host, gModeSwitchRequest == kSwitchUpgrade ? kPhaseUpgradingBastion : kPhaseRestoringBastion);
  return PrepareImagesForFlash(
      host, [&host, &board](ImageEdits& edits) { return PrepareDualBiosSwitch(host, board, edits); });
}
