#include "commands/update_to_bios.h"

#include "commands/flash_roms.h"
#include "commands/rom_restore.h"
#include "commands/skin_update.h"

int RunUpdateToBios(CommandHost& host, Board& board, const LoadedFile& loaded) {
  if (loaded.HoldsRomImage()) return RunRomRestore(host, board, loaded.romImage);
  const SkinUpdateResult update = RunSkinUpdate(host, board, loaded.picture);
  if (!update.plan) return 0;
  return FlashRoms(host, board, *update.plan);
}
