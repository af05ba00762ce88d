#include "commands/flash_roms.h"

#include <vector>

#include "commands/command_texts.h"
#include "commands/rom_writes.h"
#include "rom/rom_flash.h"
#include "state/program_state.h"
#include "state/rom_records.h"
#include "state/work_files.h"

namespace {
// The work images the flash writes, each read whole: ROM 2's when dual ROM usable, and ROM 1's.
struct WorkImages {
  std::vector<uint8_t> rom1, rom2;
  RomImages images;
};

// False after "(001)" (ROM 2) or "(002)" (ROM 1) when an image is not there in full.
bool LoadWorkImages(CommandHost& host, uint32_t romSize, WorkImages& work) {
  const bool dualRom = gBoardFeatures.dualRomUsable != 0;
  const char* failure = nullptr;
  if (dualRom && !LoadRomImage(WorkFiles::kRom2Image, romSize, work.rom2))
    failure = kRom2ImageMessage;
  else if (!LoadRomImage(WorkFiles::kRom1Image, romSize, work.rom1))
    failure = kRom1ImageMessage;
  if (failure) {
    host.ShowMessage(failure, MessageKind::kError);
    return false;
  }
  work.images.rom1 = &work.rom1;
  work.images.rom2 = dualRom ? &work.rom2 : nullptr;
  return true;
}
}  // namespace

bool ConfirmFlashOfWorkImages(CommandHost& host, const std::string& reason) {
  WorkImages work;
  work.images.reason = reason;
  const uint32_t romSize = static_cast<uint32_t>(RomRecordOf(1).content.size());
  return LoadWorkImages(host, romSize, work) && ConfirmRomWrite(host, work.images);
}

int FlashRoms(CommandHost& host, Board& board) {
  // Nothing is erased unless every image to be written is there in full.
  WorkImages work;
  if (!LoadWorkImages(host, board.chip.Size(), work)) return 0;
  return WriteRoms(host, board, work.images);
}
