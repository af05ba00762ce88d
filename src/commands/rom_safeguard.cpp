#include "commands/rom_safeguard.h"

#include "commands/command_texts.h"
#include "commands/rom_backups.h"
#include "commands/rom_history.h"
#include "platform/files.h"
#include "platform/module_tool.h"
#include "state/rom_records.h"
#include "state/work_files.h"

void SafeguardDumpedRoms(CommandHost& host, Board& board, bool rom2Dumped) {
  const int roms = rom2Dumped ? 2 : 1;
  for (int rom = 1; rom <= 2; ++rom) {
    RomRecord& record = RomRecordOf(rom);
    record = RomRecord();
    if (rom <= roms && !ReadWholeFile(WorkFiles::RomImageOf(rom), record.content)) record.content.clear();
  }
  SaveRomBackups(host, board, rom2Dumped);
  for (int rom = 1; rom <= roms; ++rom) {
    bool passes;
    {
      const TopmostScope topmost(host);
      passes = ToolPassesImage(WorkFiles::RomImageOf(rom));
    }
    RomRecord& record = RomRecordOf(rom);
    record.damaged = !passes;
    if (!passes) host.ShowMessage(DamagedAtStartText(rom).c_str(), MessageKind::kError);
    // A ROM without a backup has been told already.
    if (passes && !record.backupFile.empty() &&
        !RecordKnownContent(rom, KnownBy::kReadAtSoundStart, record.backupFile))
      host.ShowMessage(KnownContentNotRecordedText(rom).c_str(), MessageKind::kWarning);
  }
}

bool RefuseWhileRomDamaged(CommandHost& host) {
  if (!AnyRomDamaged() && !AnyRomUnreadable()) return false;
  host.ShowMessage((AnyRomDamaged() ? RepairFirstText() : RomUnreadableFirstText()).c_str(),
                   MessageKind::kError);
  return true;
}
