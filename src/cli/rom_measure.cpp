#include "rom_measure.h"

#include "platform/files.h"
#include "platform/module_tool.h"
#include "skin/rom_space.h"
#include "state/work_files.h"

bool StageRomImage(int rom, const std::vector<uint8_t>& image, std::string* error) {
  if (WriteWholeFile(WorkFiles::RomImageOf(rom), image)) return true;
  *error = "cannot write the work copy of ROM " + std::to_string(rom) +
           "; check the temporary folder's free space";
  return false;
}

bool MeasureStagedRoms(bool rom1, int32_t dualRomUsable, SpaceTable* table, std::string* error) {
  for (int rom = 1; rom <= 2; ++rom) {
    if (!(rom == 1 ? rom1 : dualRomUsable != 0)) continue;
    if (!CopyRomProbes(rom)) {
      *error = "cannot make the probe copies of ROM " + std::to_string(rom) +
               "; check the temporary folder's free space";
      return false;
    }
    ReleaseInRomProbes(rom);
  }
  const FreeSpaceQuery query = [](const char* imageFile) { return QueryFreeSpace(imageFile); };
  if (rom1)
    MeasureSpaceTable(dualRomUsable, *table, query);
  else
    MeasureRomSpace(2, *table, query);
  return true;
}
