#include "commands/flash_roms.h"

#include <vector>

#include "commands/command_messages.h"
#include "commands/command_phase.h"
#include "rom/gauge_rule.h"
#include "rom/rom_flash.h"
#include "rom/rom_select.h"
#include "state/program_state.h"
#include "state/work_files.h"

namespace {
// The message for a ROM whose flash did not complete.
const char* FailureMessage(FlashResult result, const char* imageMessage) {
  return result == FlashResult::kImageShort ? imageMessage : kFlashVerifyMessage;
}

int Fail(CommandHost& host, const char* message) {
  host.ShowMessage(message, MessageKind::kError);
  return 0;
}
}  // namespace

int FlashRoms(CommandHost& host, Board& board) {
  FlashChip& chip = board.chip;
  const uint32_t start = chip.StartAddress();
  const bool dualRom = gBoardFeatures.dualRomUsable != 0;
  const uint32_t step = dualRom ? kGaugeStepTwoRoms : kGaugeStepOneRom;
  const uint32_t romSize = chip.Size();

  // Nothing is erased unless every image to be written is there in full.
  std::vector<uint8_t> rom2Image, rom1Image;
  if (dualRom && !LoadRomImage(WorkFiles::kRom2Image, romSize, rom2Image))
    return Fail(host, kRom2ImageMessage);
  if (!LoadRomImage(WorkFiles::kRom1Image, romSize, rom1Image)) return Fail(host, kRom1ImageMessage);

  chip.EnableWrite();
  if (dualRom) {
    if (!SelectRom(board.lines, 2)) return Fail(host, kRom2NotLiveForFlashMessage);
    const FlashResult result =
        FlashRom(chip, rom2Image, start, GaugeProgress(host, kGaugeBaseFirstRom, step));
    if (result != FlashResult::kDone) return Fail(host, FailureMessage(result, kRom2ImageMessage));
    if (!SelectRom(board.lines, 1)) return Fail(host, kRom1NotLiveAfterRom2Message);
  }
  if (!SelectRom(board.lines, 1)) return Fail(host, kRom1NotLiveForFlashMessage);
  const uint32_t base = dualRom ? kGaugeBaseSecondRom : kGaugeBaseFirstRom;
  const FlashResult result = FlashRom(chip, rom1Image, start, GaugeProgress(host, base, step));
  if (result != FlashResult::kDone) return Fail(host, FailureMessage(result, kRom1ImageMessage));
  chip.DisableWrite();
  gRebootFlag = 1;
  host.CloseWindow();
  return 1;
}
