#include "commands/start_up.h"

#include "commands/command_phase.h"
#include "commands/command_texts.h"
#include "commands/rom_analysis.h"
#include "commands/rom_safeguard.h"
#include "commands/start_up_failure.h"
#include "platform/files.h"
#include "rom/gauge_rule.h"
#include "rom/rom_dump.h"
#include "rom/rom_select.h"
#include "state/program_state.h"
#include "state/work_files.h"

namespace {
constexpr int kLogoFlagIndex = 1;
constexpr uint8_t kLogoFlagBit = 0x01;
constexpr int kSenseLineIndex = 4;
constexpr int kToggleLineIndex = 5;
constexpr uint8_t kLineNumberMask = 0x3F;

// A dump that stopped: the copy could not be written, or the ROM could not be read (never told as
// damage: nothing is known of its content).
int FailDump(CommandHost& host, Board& board, int rom, DumpResult result) {
  if (result == DumpResult::kUnreadable)
    return FailStartUp(host, board, RomUnreadableAtStartText(rom).c_str());
  return FailStartUp(host, board, rom == 2 ? kRom2DumpMessage : kRom1DumpMessage);
}

// ROM 2: select, dump, probe, then back to ROM 1. Returns 0 when it closed the window.
int DumpSecondRom(CommandHost& host, Board& board, uint32_t step) {
  if (!SelectRom(board.lines, 2)) return FailStartUp(host, board, kRom2NotLiveMessage);
  const DumpResult dumped =
      DumpRom(board.chip, WorkFiles::kRom2Image, GaugeProgress(host, kGaugeBaseSecondRom, step));
  if (dumped != DumpResult::kDone) return FailDump(host, board, 2, dumped);
  gUiPhase = kPhaseResolvingRom2;
  host.ShowPhaseNow();
  if (!ProbeRomImages(host, board, 2)) return 0;
  if (!SelectRom(board.lines, 1)) return FailStartUp(host, board, kRom1NotLiveAgainMessage);
  return 1;
}
}  // namespace

uint32_t ReadRomFeatures(BoardIdentity& identity) {
  gBoardFeatures.fullScreenLogo = identity.AdditionalData(kLogoFlagIndex) & kLogoFlagBit;
  if (identity.SupportsBastionBiosII()) {
    gBoardFeatures.dualRomUsable = 1;
    gBoardFeatures.senseLine = identity.AdditionalData(kSenseLineIndex) & kLineNumberMask;
    gBoardFeatures.toggleLine = identity.AdditionalData(kToggleLineIndex) & kLineNumberMask;
    return kGaugeStepTwoRoms;
  }
  gBoardFeatures.dualRomUsable = 0;
  return kGaugeStepOneRom;
}

int RunStartUp(CommandHost& host, Board& board) {
  if (!CopyWholeFile(ShippedFiles::kModuleTool, WorkFiles::kToolCopy)) {
    ReadRomFeatures(board.identity);  // so that the selection acts on the board's own lines
    return FailStartUp(host, board, kToolCopyFailedMessage);
  }
  return RunDumpSequence(host, board);
}

int RunDumpSequence(CommandHost& host, Board& board) {
  const uint32_t step = ReadRomFeatures(board.identity);
  SelectRom(board.lines, 1);  // not looked at: the dump reads whatever ROM is live
  const DumpResult dumped =
      DumpRom(board.chip, WorkFiles::kRom1Image, GaugeProgress(host, kGaugeBaseFirstRom, step));
  if (dumped != DumpResult::kDone) return FailDump(host, board, 1, dumped);
  const bool rom2Dumped = board.identity.SupportsBastionBiosII();
  if (rom2Dumped && !DumpSecondRom(host, board, step)) return 0;
  SafeguardDumpedRoms(host, board, rom2Dumped);
  if (!ProbeRomImages(host, board, 1)) return 0;
  BuildSpaceTable(host, board);
  gUiPhase = kPhaseReady;
  host.ShowPhaseLater();
  return 1;
}
