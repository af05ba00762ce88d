#include "skin/level_switch.h"

#include "platform/files.h"
#include "state/work_files.h"

namespace {
bool HoldsExactly(const char* imageFile, uint32_t romSize) {
  uint64_t size = 0;
  return FileSizeOf(imageFile, &size) && size == romSize;
}
}  // namespace

bool PutLevel2Image(const char* source, uint32_t romSize, RomEdits& edits) {
  if (!CopyWholeFile(source, WorkFiles::kRom2Image) && !CopyWholeFile(source, WorkFiles::kRom2Image))
    return false;
  if (!HoldsExactly(WorkFiles::kRom2Image, romSize)) edits.MarkFailed();
  ReleaseForLevel2(edits);
  return true;
}

bool PutRom1ImageIntoRom2() { return CopyWholeFile(WorkFiles::kRom1Image, WorkFiles::kRom2Image); }
