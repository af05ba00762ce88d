#include "state/work_files.h"

#include <sys/stat.h>

#include <cstdio>
#ifdef _WIN32
#include <io.h>
#endif

namespace WorkFiles {
const char kRomNameSlots[kRomSlotCount][kRomSlotSize] = {
    "~tt@120!.tmp", "~tt@107!.tmp", "~tt@103!.tmp", "~tt@323!.tmp",
    "~tt@113!.tmp", "~tt@127!.tmp", "~tt@124!.tmp", "~tt@123!.tmp",
};
}  // namespace WorkFiles

// A missing file is the normal case and no failure.
void MakeWritable(const char* name) {
#ifdef _WIN32
  _chmod(name, _S_IREAD | _S_IWRITE);  // clears the read-only attribute
#else
  struct stat status;
  if (stat(name, &status) == 0) chmod(name, status.st_mode | S_IWUSR);
#endif
}

void RemoveWorkFile(const char* name) {
  MakeWritable(name);
  std::remove(name);
}

void DeleteEditLeftovers() {
  using namespace WorkFiles;
  const char* const leftovers[] = {
      kPrismPicture, kCadenzaPicture, kFullScreenPicture, kEpaPicture, kToolFileBuffer, kToolBiosRom, kToolCpuFile,
  };
  for (const char* name : leftovers) RemoveWorkFile(name);
}

void DeleteWorkFiles() {
  using namespace WorkFiles;
  for (int slot = kRomSlotCount - 1; slot >= 0; --slot) RemoveWorkFile(kRomNameSlots[slot]);
  const char* const others[] = {
      kToolReport,        kPictureArchive, kToolCopy,    kPrismPicture, kCadenzaPicture,
      kFullScreenPicture, kToolFileBuffer, kToolBiosRom, kToolCpuFile,
  };
  for (const char* name : others) RemoveWorkFile(name);
}
