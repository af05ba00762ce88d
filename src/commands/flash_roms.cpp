#include "commands/flash_roms.h"

#include <vector>

#include "commands/command_phase.h"
#include "commands/command_texts.h"
#include "commands/rom_analysis.h"
#include "commands/rom_backups.h"
#include "commands/rom_history.h"
#include "platform/files.h"
#include "platform/module_tool.h"
#include "platform/real_time.h"
#include "rom/gauge_rule.h"
#include "rom/rom_dump.h"
#include "rom/rom_flash.h"
#include "rom/rom_select.h"
#include "state/program_state.h"
#include "state/rom_records.h"
#include "state/work_files.h"

namespace {

std::string Joined(const std::string& list, int rom) {
  return (list.empty() ? "" : list + " and ") + "ROM " + std::to_string(rom);
}

// Writes image into the live ROM and reads the whole ROM back.
bool WriteAndVerify(FlashChip& chip, const std::vector<uint8_t>& image, const FlashProgress& progress) {
  const uint32_t start = chip.StartAddress();
  return FlashRom(chip, image, start, progress) == FlashResult::kDone &&
         RomHolds(chip, image.data(), chip.Size(), start);
}

// The ROM's content from before a write that broke off, written back and read back whole.
bool WriteBack(FlashChip& chip, const std::vector<uint8_t>& content) {
  const uint32_t start = chip.StartAddress();
  const RealTimePriority realTime;
  return WriteBackRom(chip, content.data(), chip.Size(), start) &&
         RomHolds(chip, content.data(), chip.Size(), start);
}

// After a failed write the ROMs may differ from the work files and the table: each written
// ROM is read anew and checked, then the analysis runs again. A ROM the board did not deliver is
// unknown, not damaged: no check, no analysis, no repair is built on it. Nothing here closes the
// window.
void ResumeFromWhatRomsHold(CommandHost& host, Board& board, const std::vector<int>& roms) {
  const FlashProgress none = [](uint32_t, uint32_t) {};
  bool allRead = true;
  for (const int rom : roms) {
    RomRecord& record = RomRecordOf(rom);
    const DumpResult dumped =
        SelectRom(board.lines, rom) ? DumpRom(board.chip, WorkFiles::RomImageOf(rom), none) : DumpResult::kUnreadable;
    record.unreadable = dumped == DumpResult::kUnreadable;
    const bool read =
        dumped == DumpResult::kDone && ReadWholeFile(WorkFiles::RomImageOf(rom), record.content);
    if (!read) record.content.clear();  // unknown: nothing is written back from it
    allRead = allRead && read;
    if (record.unreadable) {
      record.damaged = false;
      continue;
    }
    const TopmostScope topmost(host);
    record.damaged = !read || !ToolPassesImage(WorkFiles::RomImageOf(rom));
  }
  SelectRom(board.lines, 1);
  bool probed = allRead;
  for (const int rom : roms) probed = probed && MakeRomProbes(host, rom);
  if (probed) BuildSpaceTable(host, board);
  ShowReady(host);
  if (!probed && !AnyRomUnreadable())
    host.ShowMessage(SpaceNotMeasuredAgainText().c_str(), MessageKind::kError);
}
}  // namespace

int FlashRoms(CommandHost& host, Board& board, const ConfirmedPlan& plan) {
  FlashChip& chip = board.chip;
  const std::vector<PlannedRom>& steps = plan.Roms();
  const uint32_t gaugeStep = steps.size() > 1 ? kGaugeStepTwoRoms : kGaugeStepOneRom;
  std::string written;
  std::vector<int> reached;     // the ROMs a write has begun on
  std::vector<int> unrecorded;  // written ROMs whose content has no record: told once the flash ends
  const auto tellUnrecorded = [&host, &unrecorded] {
    for (const int rom : unrecorded)
      host.ShowMessage(KnownContentNotRecordedText(rom).c_str(), MessageKind::kWarning);
  };
  chip.EnableWrite();
  for (size_t i = 0; i < steps.size(); ++i) {
    const PlannedRom& step = steps[i];
    if (!SelectRom(board.lines, step.rom)) {
      host.ShowMessage(step.rom == 2 ? kRom2NotLiveForFlashMessage
                       : i > 0       ? kRom1NotLiveAfterRom2Message
                                     : kRom1NotLiveForFlashMessage,
                       MessageKind::kError);
      return 0;
    }
    reached.push_back(step.rom);
    const uint32_t base = i == 0 ? kGaugeBaseFirstRom : kGaugeBaseSecondRom;
    RomRecord& record = RomRecordOf(step.rom);
    if (WriteAndVerify(chip, step.image, GaugeProgress(host, base, gaugeStep))) {
      record.content = step.image;
      record.damaged = false;
      record.unreadable = false;
      record.backupFile = KeepWrittenContent(board, step.rom, record.content);
      if (record.backupFile.empty() ||
          !RecordKnownContent(step.rom, KnownBy::kWrittenAndReadBack, record.backupFile))
        unrecorded.push_back(step.rom);
      written = Joined(written, step.rom);
      continue;
    }
    const bool restored = record.content.size() >= chip.Size() && WriteBack(chip, record.content);
    if (restored && (record.backupFile.empty() ||
                     !RecordKnownContent(step.rom, KnownBy::kWrittenAndReadBack, record.backupFile)))
      unrecorded.push_back(step.rom);
    chip.DisableWrite();
    // Told from what the ROMs hold when read anew and checked, once the window shows it.
    ResumeFromWhatRomsHold(host, board, reached);
    const RomRecord& other = RomRecordOf(3 - step.rom);
    const bool otherRomWorks = gBoardFeatures.dualRomUsable && !other.damaged && !other.unreadable;
    host.ShowMessage(
        (record.unreadable ? RomUnreadableAfterWriteText(step.rom, written, otherRomWorks)
                           : WriteFailedText(step.rom, restored, !record.damaged, otherRomWorks, written))
            .c_str(),
        MessageKind::kError);
    tellUnrecorded();
    return 0;
  }
  chip.DisableWrite();
  SelectRom(board.lines, 1);
  tellUnrecorded();
  host.ShowMessage(WrittenAndVerifiedText(written).c_str(), MessageKind::kInformation);
  gRebootFlag = 1;
  host.CloseWindow();
  return 1;
}
