#include "skin/rom_space.h"

#include "platform/files.h"
#include "platform/module_tool.h"
#include "platform/tool_switches.h"
#include "skin/space_rules.h"
#include "state/work_files.h"

namespace {
using namespace WorkFiles;

struct Release {
  const char* probe;
  const char* switchText;
};

// The probe copies of one ROM, the releases made in them in their order, and the table's fields.
struct RomProbes {
  const char* image;
  const char* prismProbe;
  const char* cadenzaProbe;
  const char* fullScreenProbe;
  Release releases[7];
  uint32_t SpaceTable::*imageField;
  uint32_t SpaceTable::*prismField;
  uint32_t SpaceTable::*cadenzaField;
  uint32_t SpaceTable::*fullScreenField;
};

const RomProbes kRom1Probes = {
    kRom1Image,
    kRom1PrismProbe,
    kRom1CadenzaProbe,
    kRom1FullScreenProbe,
    {{kRom1PrismProbe, ToolSwitch::kReleasePrism},
     {kRom1PrismProbe, ToolSwitch::kReleaseFurther},
     {kRom1PrismProbe, ToolSwitch::kReleaseFullScreen},
     {kRom1CadenzaProbe, ToolSwitch::kReleaseCadenza},
     {kRom1FullScreenProbe, ToolSwitch::kReleasePrism},
     {kRom1FullScreenProbe, ToolSwitch::kReleaseFurther},
     {kRom1FullScreenProbe, ToolSwitch::kReleaseFullScreen}},
    &SpaceTable::rom1Image,
    &SpaceTable::rom1Prism,
    &SpaceTable::rom1Cadenza,
    &SpaceTable::rom1FullScreen,
};

const RomProbes kRom2Probes = {
    kRom2Image,
    kRom2PrismProbe,
    kRom2CadenzaProbe,
    kRom2FullScreenProbe,
    {{kRom2PrismProbe, ToolSwitch::kReleasePrism},
     {kRom2PrismProbe, ToolSwitch::kReleaseFurther},
     {kRom2PrismProbe, ToolSwitch::kReleaseFullScreen},
     {kRom2CadenzaProbe, ToolSwitch::kReleaseCadenza},
     {kRom2FullScreenProbe, ToolSwitch::kReleaseFullScreen},
     {kRom2FullScreenProbe, ToolSwitch::kReleasePrism},
     {kRom2FullScreenProbe, ToolSwitch::kReleaseFurther}},
    &SpaceTable::rom2Image,
    &SpaceTable::rom2Prism,
    &SpaceTable::rom2Cadenza,
    &SpaceTable::rom2FullScreen,
};

const RomProbes& ProbesOf(int rom) { return rom == 2 ? kRom2Probes : kRom1Probes; }
}  // namespace

bool CopyRomProbes(int rom) {
  const RomProbes& probes = ProbesOf(rom);
  for (const char* probe : {probes.prismProbe, probes.cadenzaProbe, probes.fullScreenProbe})
    if (!CopyWholeFile(probes.image, probe)) return false;
  return true;
}

void ReleaseInRomProbes(int rom) {
  for (const Release& release : ProbesOf(rom).releases) RunToolOnImage(release.probe, release.switchText);
}

void MeasureRomSpace(int rom, SpaceTable& table, const FreeSpaceQuery& query) {
  const RomProbes& probes = ProbesOf(rom);
  table.*probes.imageField = query(probes.image);
  if (rom == 2 && table.*probes.imageField == kFreeSpaceUnknown) {
    table.*probes.cadenzaField = table.*probes.prismField = table.*probes.fullScreenField = kFreeSpaceUnknown;
    return;
  }
  table.*probes.cadenzaField = query(probes.cadenzaProbe);
  table.*probes.prismField = query(probes.prismProbe);
  table.*probes.fullScreenField = query(probes.fullScreenProbe);
}

void MeasureSpaceTable(int32_t dualRomUsable, SpaceTable& table, const FreeSpaceQuery& query) {
  MeasureRomSpace(1, table, query);
  if (dualRomUsable)
    MeasureRomSpace(2, table, query);
  else
    table.rom2Image = table.rom2Cadenza = table.rom2Prism = table.rom2FullScreen = 0;
  table.dualBiosMode = DecideDualBiosMode(dualRomUsable, table);
}
