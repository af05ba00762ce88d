#include "commands/rom_repair.h"

#include "commands/bios_level.h"
#include "commands/command_phase.h"
#include "commands/command_texts.h"
#include "commands/flash_roms.h"
#include "commands/rom_backups.h"
#include "commands/rom_history.h"
#include "platform/files.h"
#include "platform/module_tool.h"
#include "skin/level2_image.h"
#include "state/program_state.h"
#include "state/rom_records.h"

namespace {
int FirstDamagedRom() {
  for (int rom = 1; rom <= 2; ++rom)
    if (RomRecordOf(rom).damaged) return rom;
  return 0;
}

struct RepairSource {
  std::vector<uint8_t> content;
  std::string question;  // the question that names it
  std::string note;      // what the plan says of it; empty: nothing more than the question
};

// The backup that holds what rom last held for certain (its last write that read back alike,
// else its last read at a sound start), when it is still there, the ROM's size and sound.
bool FindKnownContent(CommandHost& host, int rom, uint32_t romSize, RepairSource& source) {
  const std::optional<KnownContent> known = LastKnownContent(rom);
  if (!known) return false;
  const std::string path = BackupFilePath(known->backup);
  if (!ReadWholeFile(path.c_str(), source.content) || source.content.size() != romSize) return false;
  bool passes;
  {
    const TopmostScope topmost(host);
    passes = ToolPassesImage(path.c_str());
  }
  if (!passes) return false;
  source.question =
      RepairSourceQuestion(rom, KnownContentSource(known->how == KnownBy::kWrittenAndReadBack, known->backup));
  return true;
}

// The content to repair rom from: what it last held for certain; without a record of it, the
// newest of its own backups that passes the check; else the other ROM when it is sound, its
// BIOS level read from that content (the damaged ROM's own is never judged from what is left of
// it); false when there is none.
bool FindRepairSource(CommandHost& host, Board& board, int rom, RepairSource& source) {
  if (FindKnownContent(host, rom, board.chip.Size(), source)) return true;
  std::string backup;
  bool found;
  {
    const TopmostScope topmost(host);
    found = FindNewestSoundBackup(board, rom, board.chip.Size(), source.content, backup);
  }
  if (found) {
    source.question = RepairSourceQuestion(rom, NewestBackupSource(backup));
    return true;
  }
  const int other = 3 - rom;
  const RomRecord& sound = RomRecordOf(other);
  if (!gBoardFeatures.dualRomUsable || sound.damaged || sound.content.size() != board.chip.Size())
    return false;
  std::vector<uint8_t> level2;
  const int level = ReadWholeFile(Level2ImageFor(board.identity.PciVendor()), level2)
                        ? BastionLevelOf(sound.content, level2)
                        : 0;
  source.content = sound.content;
  source.question = RepairFromOtherRomQuestion(rom, other, level);
  source.note = OtherRomSourceNote(other, level);
  return true;
}
}  // namespace

int RunRepairRom(CommandHost& host, Board& board) {
  const int rom = FirstDamagedRom();
  if (rom == 0) {
    host.ShowMessage(NothingToRepairText().c_str(), MessageKind::kInformation);
    return 0;
  }
  RepairSource source;
  if (!FindRepairSource(host, board, rom, source)) {
    host.ShowMessage(NoRepairSourceText(rom).c_str(), MessageKind::kError);
    return 0;
  }
  if (!host.AskBeforeWrite(source.question.c_str())) return 0;
  RomImages images;
  (rom == 2 ? images.rom2 : images.rom1) = &source.content;
  images.source = source.note;
  const std::optional<ConfirmedPlan> plan = ConfirmRomWrite(host, images, board.chip.Size());
  if (!plan) return 0;
  ShowPhase(host, kPhaseUpdatingSkin);
  return FlashRoms(host, board, *plan);
}
