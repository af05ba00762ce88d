#include "state/work_files.h"

#include <cstdio>

namespace WorkFiles {
const char kRomNameSlots[kRomSlotCount][kRomSlotSize] = {
    "~tt@120!.tmp", "~tt@107!.tmp", "~tt@103!.tmp", "~tt@323!.tmp",
    "~tt@113!.tmp", "~tt@127!.tmp", "~tt@124!.tmp", "~tt@123!.tmp",
};
}  // namespace WorkFiles

void DeleteWorkFiles() {
  using namespace WorkFiles;
  for (int slot = kRomSlotCount - 1; slot >= 0; --slot) std::remove(kRomNameSlots[slot]);
  const char* const others[] = {
      kToolReport,        kPictureArchive, kToolCopy,    kPrismPicture, kCadenzaPicture,
      kFullScreenPicture, kToolFileBuffer, kToolBiosRom, kToolCpuFile,
  };
  for (const char* name : others) std::remove(name);
}
