#include "commands/rom_analysis.h"

#include "commands/command_messages.h"
#include "commands/start_up.h"
#include "platform/files.h"
#include "platform/module_tool.h"
#include "platform/tool_switches.h"
#include "skin/space_rules.h"
#include "state/program_state.h"
#include "state/work_files.h"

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
    if (!CopyWholeFile(rom.image, probe)) return false;
  return true;
}

constexpr int kModelSelector = 0;
constexpr int kVersionSelector = 1;

// A free-space query, the window topmost for the tool's run.
uint32_t QueryFreeSpaceTopmost(CommandHost& host, const char* imageFile) {
  const TopmostScope topmost(host);
  return QueryFreeSpace(imageFile);
}
}  // namespace

int ProbeRomImages(CommandHost& host, Board& board, int rom) {
  const RomProbes& probes = rom == 2 ? kRom2Probes : kRom1Probes;
  if (rom != 2) {
    gUiPhase = kPhaseResolvingRom1;
    host.ShowPhaseNow();
  }
  if (!CopyProbes(probes)) return FailStartUp(host, board, probes.failureMessage);
  const TopmostScope topmost(host);
  for (const Release& release : probes.releases) RunToolOnImage(release.probe, release.switchText);
  return 1;
}

int BuildSpaceTable(CommandHost& host, Board& board) {
  BoardIdentity& identity = board.identity;
  if (!identity.BiosText(kModelSelector, gBiosNameLine, kBiosNameLineSize)) {
    gBiosNameLine[0] = '\0';
    host.ShowMessage(kBoardNameMessage, MessageKind::kError);
    return 0;
  }
  gBiosNameLine[kBiosNameLineSize - 1] = '\0';
  char version[kBiosNameLineSize] = {};
  if (!identity.BiosText(kVersionSelector, version, sizeof version)) {
    host.ShowMessage(kBoardNameMessage, MessageKind::kError);  // the name line keeps the model name alone
    return 0;
  }
  version[kBiosNameLineSize - 1] = '\0';
  AppendBiosVersion(gBiosNameLine, version);

  BoardFeatures& features = gBoardFeatures;
  features.dualRomUsable = NarrowDualRomUsable(board.chip.Size(), identity.SupportsBastionBiosII());
  features.prismSkin = identity.SupportsPrism();
  features.cadenzaSkin = identity.SupportsCadenza();

  SpaceTable& table = gSpaceTable;
  table.rom1Image = QueryFreeSpaceTopmost(host, kRom1Image);
  table.rom1Cadenza = QueryFreeSpaceTopmost(host, kRom1CadenzaProbe);
  table.rom1Prism = QueryFreeSpaceTopmost(host, kRom1PrismProbe);
  table.rom1FullScreen = QueryFreeSpaceTopmost(host, kRom1FullScreenProbe);
  if (!features.dualRomUsable) {
    table.rom2Image = table.rom2Cadenza = table.rom2Prism = table.rom2FullScreen = 0;
  } else if ((table.rom2Image = QueryFreeSpaceTopmost(host, kRom2Image)) == kFreeSpaceUnknown) {
    table.rom2Cadenza = table.rom2Prism = table.rom2FullScreen = kFreeSpaceUnknown;
  } else {
    table.rom2Cadenza = QueryFreeSpaceTopmost(host, kRom2CadenzaProbe);
    table.rom2Prism = QueryFreeSpaceTopmost(host, kRom2PrismProbe);
    table.rom2FullScreen = QueryFreeSpaceTopmost(host, kRom2FullScreenProbe);
  }
  table.dualBiosMode = DecideDualBiosMode(features.dualRomUsable, table);
  gLoadedPicture.compressedSize = 0;
  return 1;
}
