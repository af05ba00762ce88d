#include "commands/rom_writes.h"

#include "commands/command_phase.h"
#include "commands/command_texts.h"
#include "commands/rom_analysis.h"
#include "commands/write_plan.h"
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

struct RomStep {
  int rom;
  const std::vector<uint8_t>* image;
};

std::vector<RomStep> StepsOf(const RomImages& images) {
  std::vector<RomStep> steps;
  if (images.rom2) steps.push_back({2, images.rom2});
  if (images.rom1) steps.push_back({1, images.rom1});
  return steps;
}

// The steps that change their ROM: one that already holds its image is never erased.
std::vector<RomStep> ChangingStepsOf(const RomImages& images) {
  std::vector<RomStep> steps;
  for (const RomStep& step : StepsOf(images))
    if (RomRecordOf(step.rom).content != *step.image) steps.push_back(step);
  return steps;
}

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
void ResumeFromWhatRomsHold(CommandHost& host, Board& board, const std::vector<RomStep>& steps) {
  const FlashProgress none = [](uint32_t, uint32_t) {};
  bool allRead = true;
  for (const RomStep& step : steps) {
    RomRecord& record = RomRecordOf(step.rom);
    const DumpResult dumped = SelectRom(board.lines, step.rom)
                                  ? DumpRom(board.chip, WorkFiles::RomImageOf(step.rom), none)
                                  : DumpResult::kUnreadable;
    record.unreadable = dumped == DumpResult::kUnreadable;
    const bool read =
        dumped == DumpResult::kDone && ReadWholeFile(WorkFiles::RomImageOf(step.rom), record.content);
    if (!read) record.content.clear();  // unknown: nothing is written back from it
    allRead = allRead && read;
    if (record.unreadable) {
      record.damaged = false;
      continue;
    }
    const TopmostScope topmost(host);
    record.damaged = !read || !ToolPassesImage(WorkFiles::RomImageOf(step.rom));
  }
  SelectRom(board.lines, 1);
  bool probed = allRead;
  for (const RomStep& step : steps) probed = probed && MakeRomProbes(host, step.rom);
  if (probed) BuildSpaceTable(host, board);
  ShowReady(host);
  if (!probed && !AnyRomUnreadable())
    host.ShowMessage(SpaceNotMeasuredAgainText().c_str(), MessageKind::kError);
}
}  // namespace

bool ConfirmRomWrite(CommandHost& host, const RomImages& images) {
  if (ChangingStepsOf(images).empty()) {  // no plan to confirm: nothing would be written
    host.ShowMessage(NothingToWriteText().c_str(), MessageKind::kInformation);
    return false;
  }
  WritePlan plan;
  plan.backupFolder = BackupFolderPath();
  for (const RomStep& step : StepsOf(images)) {
    const RomRecord& record = RomRecordOf(step.rom);
    plan.roms.push_back(PlanRomWrite(step.rom, record.content, *step.image, record.backupFile));
    plan.roms.back().foreignBios = images.foreignBios;
    plan.roms.back().foreignBiosIdentity = images.foreignBiosIdentity;
    plan.roms.back().source = images.source;
  }
  plan.reason = images.reason;
  return host.ConfirmWrite(FormatWritePlan(plan).c_str());
}

int WriteRoms(CommandHost& host, Board& board, const RomImages& images) {
  FlashChip& chip = board.chip;
  const std::vector<RomStep> steps = ChangingStepsOf(images);
  if (steps.empty()) {
    host.ShowMessage(NothingToWriteText().c_str(), MessageKind::kInformation);
    ShowReady(host);
    return 0;
  }
  const uint32_t gaugeStep = steps.size() > 1 ? kGaugeStepTwoRoms : kGaugeStepOneRom;
  std::string written;
  chip.EnableWrite();
  for (size_t i = 0; i < steps.size(); ++i) {
    const RomStep& step = steps[i];
    if (!SelectRom(board.lines, step.rom)) {
      host.ShowMessage(step.rom == 2 ? kRom2NotLiveForFlashMessage
                       : i > 0       ? kRom1NotLiveAfterRom2Message
                                     : kRom1NotLiveForFlashMessage,
                       MessageKind::kError);
      return 0;
    }
    const uint32_t base = i == 0 ? kGaugeBaseFirstRom : kGaugeBaseSecondRom;
    RomRecord& record = RomRecordOf(step.rom);
    if (WriteAndVerify(chip, *step.image, GaugeProgress(host, base, gaugeStep))) {
      record.content = *step.image;
      record.damaged = false;
      record.unreadable = false;
      written = Joined(written, step.rom);
      continue;
    }
    const bool restored = record.content.size() >= chip.Size() && WriteBack(chip, record.content);
    chip.DisableWrite();
    // Told from what the ROMs hold when read anew and checked, once the window shows it.
    ResumeFromWhatRomsHold(host, board, std::vector<RomStep>(steps.begin(), steps.begin() + i + 1));
    const RomRecord& other = RomRecordOf(3 - step.rom);
    const bool otherRomWorks = gBoardFeatures.dualRomUsable && !other.damaged && !other.unreadable;
    host.ShowMessage(
        (record.unreadable ? RomUnreadableAfterWriteText(step.rom, written, otherRomWorks)
                           : WriteFailedText(step.rom, restored, !record.damaged, otherRomWorks, written))
            .c_str(),
        MessageKind::kError);
    return 0;
  }
  chip.DisableWrite();
  SelectRom(board.lines, 1);
  host.ShowMessage(WrittenAndVerifiedText(written).c_str(), MessageKind::kInformation);
  gRebootFlag = 1;
  host.CloseWindow();
  return 1;
}
