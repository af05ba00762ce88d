#include "commands/rom_repair.h"

#include "commands/command_phase.h"
#include "commands/command_texts.h"
#include "commands/rom_backups.h"
#include "commands/rom_writes.h"
#include "state/program_directory.h"
#include "state/program_state.h"
#include "state/rom_records.h"

namespace {
int FirstDamagedRom() {
  for (int rom = 1; rom <= 2; ++rom)
    if (RomRecordOf(rom).damaged) return rom;
  return 0;
}

// The content to repair rom from, and how the user knows it: the newest of its own backups
// that passes the check; false when there is none.
bool FindRepairSource(CommandHost& host, Board& board, int rom, std::vector<uint8_t>& source,
                      std::string& described) {
  std::string backup;
  const TopmostScope topmost(host);
  if (!FindNewestSoundBackup(board, rom, board.chip.Size(), source, backup)) return false;
  described = "its backup " + backup;
  return true;
}
}  // namespace

int RunRepairRom(CommandHost& host, Board& board) {
  SetProgramDirectory();
  const int rom = FirstDamagedRom();
  if (rom == 0) {
    host.ShowMessage(NothingToRepairText().c_str(), MessageKind::kInformation);
    return 0;
  }
  std::vector<uint8_t> source;
  std::string described;
  if (!FindRepairSource(host, board, rom, source, described)) {
    host.ShowMessage(NoRepairSourceText(rom).c_str(), MessageKind::kError);
    return 0;
  }
  if (!host.AskYesNo(RepairSourceQuestion(rom, described).c_str())) return 0;
  RomImages images;
  (rom == 2 ? images.rom2 : images.rom1) = &source;
  if (!ConfirmRomWrite(host, images)) return 0;
  ShowPhase(host, kPhaseUpdatingSkin);
  return WriteRoms(host, board, images);
}
