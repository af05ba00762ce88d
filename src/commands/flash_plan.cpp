#include "commands/flash_plan.h"

#include <algorithm>

#include "commands/command_texts.h"
#include "commands/write_plan.h"
#include "rom/rom_flash.h"
#include "state/program_state.h"
#include "state/rom_records.h"
#include "state/work_files.h"

std::optional<FlashPlan> PlanFlash(CommandHost& host, const RomImages& images, uint32_t romSize) {
  FlashPlan flash;
  WritePlan plan;
  plan.backupFolder = BackupFolderPath();
  plan.reason = images.reason;
  for (const auto& [rom, image] : {std::make_pair(2, images.rom2), std::make_pair(1, images.rom1)}) {
    if (!image) continue;
    const std::vector<uint8_t> bytes(image->begin(), image->begin() + std::min<size_t>(image->size(), romSize));
    const RomRecord& record = RomRecordOf(rom);
    plan.roms.push_back(PlanRomWrite(rom, record.content, bytes, record.backupFile));
    plan.roms.back().foreignBios = images.foreignBios;
    plan.roms.back().foreignBiosIdentity = images.foreignBiosIdentity;
    plan.roms.back().source = images.source;
    if (!plan.roms.back().unchanged) flash.roms.push_back({rom, bytes});  // one that holds it is never erased
  }
  if (flash.roms.empty()) {
    host.ShowMessage(NothingToWriteText().c_str(), MessageKind::kInformation);
    return std::nullopt;
  }
  flash.text = FormatWritePlan(plan);
  return flash;
}

std::optional<ConfirmedPlan> ConfirmPlan(CommandHost& host, FlashPlan plan) {
  if (!host.ConfirmWrite(plan.text.c_str())) return std::nullopt;
  return ConfirmedPlan(std::move(plan));
}

std::optional<ConfirmedPlan> ConfirmRomWrite(CommandHost& host, const RomImages& images, uint32_t romSize) {
  std::optional<FlashPlan> plan = PlanFlash(host, images, romSize);
  if (!plan) return std::nullopt;
  return ConfirmPlan(host, std::move(*plan));
}

std::optional<ConfirmedPlan> ConfirmFlashOfWorkImages(CommandHost& host, Board& board, const std::string& reason) {
  const uint32_t romSize = board.chip.Size();
  const bool dualRom = gBoardFeatures.dualRomUsable != 0;
  std::vector<uint8_t> rom1, rom2;
  const char* failure = nullptr;
  if (dualRom && !LoadRomImage(WorkFiles::kRom2Image, romSize, rom2))
    failure = kRom2ImageMessage;
  else if (!LoadRomImage(WorkFiles::kRom1Image, romSize, rom1))
    failure = kRom1ImageMessage;
  if (failure) {
    host.ShowMessage(failure, MessageKind::kError);
    return std::nullopt;
  }
  RomImages images;
  images.rom1 = &rom1;
  images.rom2 = dualRom ? &rom2 : nullptr;
  images.reason = reason;
  return ConfirmRomWrite(host, images, romSize);
}
