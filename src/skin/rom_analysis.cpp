#include "skin/rom_analysis.h"

#include "state/program_state.h"
#include "state/work_files.h"
#include "platform/hardware.h"
#include "platform/module_tool.h"
#include "platform/tool_switches.h"
#include "rom/rom_select.h"
#include "skin/skin_messages.h"
#include "skin/space_rules.h"
#include "ui/message_box.h"
#include "ui/repaint.h"

namespace {
using namespace WorkFiles;

// One release run on a probe copy.
struct Release {
  const char* probe;
  const char* switchText;
};

// The probe copies of one ROM and the releases made in them, in their order.
struct RomProbes {
  const char* image;
  const char* probes[3];
  Release releases[7];
  const char* failureMessage;
};

const RomProbes kRom1Probes = {
    kRom1Image,
    {kRom1PrismProbe, kRom1CadenzaProbe, kRom1FullScreenProbe},
    {{kRom1PrismProbe, ToolSwitch::kReleasePrism},
     {kRom1PrismProbe, ToolSwitch::kReleaseFurther},
     {kRom1PrismProbe, ToolSwitch::kReleaseFullScreen},
     {kRom1CadenzaProbe, ToolSwitch::kReleaseCadenza},
     {kRom1FullScreenProbe, ToolSwitch::kReleasePrism},
     {kRom1FullScreenProbe, ToolSwitch::kReleaseFurther},
     {kRom1FullScreenProbe, ToolSwitch::kReleaseFullScreen}},
    kRom1ProbeMessage,
};

const RomProbes kRom2Probes = {
    kRom2Image,
    {kRom2PrismProbe, kRom2CadenzaProbe, kRom2FullScreenProbe},
    {{kRom2PrismProbe, ToolSwitch::kReleasePrism},
     {kRom2PrismProbe, ToolSwitch::kReleaseFurther},
     {kRom2PrismProbe, ToolSwitch::kReleaseFullScreen},
     {kRom2CadenzaProbe, ToolSwitch::kReleaseCadenza},
     {kRom2FullScreenProbe, ToolSwitch::kReleaseFullScreen},
     {kRom2FullScreenProbe, ToolSwitch::kReleasePrism},
     {kRom2FullScreenProbe, ToolSwitch::kReleaseFurther}},
    kRom2ProbeMessage,
};

bool CopyProbes(const RomProbes& rom) {
  for (const char* probe : rom.probes)
    if (!CopyFileA(rom.image, probe, FALSE)) return false;
  return true;
}

constexpr int kModelSelector = 0;
constexpr int kVersionSelector = 1;
}  // namespace

int ProbeRomImages(HWND window, int rom) {
  const RomProbes& probes = rom == 2 ? kRom2Probes : kRom1Probes;
  if (rom != 2) {
    gUiPhase = kPhaseResolvingRom1;
    RepaintNow(window);
  }
  if (!CopyProbes(probes)) {
    ShowError(window, probes.failureMessage);
    SelectRom(1);
    DestroyWindow(window);
    return 0;
  }
  SetWindowTopmost(window, true);
  for (const Release& release : probes.releases) RunToolOnImage(release.probe, release.switchText);
  SetWindowTopmost(window, false);
  return 1;
}

int BuildSpaceTable(HWND window) {
  if (!gMbInformation->Function(kModelSelector, gBiosNameLine, kBiosNameLineSize)) {
    gBiosNameLine[0] = '\0';
    ShowError(window, kBoardNameMessage);
    return 0;
  }
  gBiosNameLine[kBiosNameLineSize - 1] = '\0';
  char version[kBiosNameLineSize] = {};
  if (!gMbInformation->Function(kVersionSelector, version, sizeof version)) {
    ShowError(window, kBoardNameMessage);  // the name line keeps the model name alone
    return 0;
  }
  version[kBiosNameLineSize - 1] = '\0';
  AppendBiosVersion(gBiosNameLine, version);

  BoardFeatures& features = gBoardFeatures;
  features.dualRomUsable = NarrowDualRomUsable(gBiosRom->GetSize(), gMbInformation->SupportBastionBiosII());
  features.prismSkin = gMbInformation->SupportPrismBios() != 0;
  features.cadenzaSkin = gMbInformation->SupportCadenza() != 0;

  SpaceTable& table = gSpaceTable;
  table.rom1Image = QueryFreeSpace(window, kRom1Image);
  table.rom1Cadenza = QueryFreeSpace(window, kRom1CadenzaProbe);
  table.rom1Prism = QueryFreeSpace(window, kRom1PrismProbe);
  table.rom1FullScreen = QueryFreeSpace(window, kRom1FullScreenProbe);
  if (!features.dualRomUsable) {
    table.rom2Image = table.rom2Cadenza = table.rom2Prism = table.rom2FullScreen = 0;
  } else if ((table.rom2Image = QueryFreeSpace(window, kRom2Image)) == kFreeSpaceUnknown) {
    table.rom2Cadenza = table.rom2Prism = table.rom2FullScreen = kFreeSpaceUnknown;
  } else {
    table.rom2Cadenza = QueryFreeSpace(window, kRom2CadenzaProbe);
    table.rom2Prism = QueryFreeSpace(window, kRom2PrismProbe);
    table.rom2FullScreen = QueryFreeSpace(window, kRom2FullScreenProbe);
  }
  table.dualBiosMode = DecideDualBiosMode(features.dualRomUsable, table.rom1Image, table.rom2Image);
  gLoadedPicture.compressedSize = 0;
  return 1;
}
