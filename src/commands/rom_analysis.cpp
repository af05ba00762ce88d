#include "commands/rom_analysis.h"

#include "commands/command_texts.h"
#include "commands/start_up_failure.h"
#include "platform/module_tool.h"
#include "skin/rom_space.h"
#include "skin/space_rules.h"
#include "state/loaded_file.h"
#include "state/program_state.h"

namespace {
constexpr int kModelSelector = 0;
constexpr int kVersionSelector = 1;

// A free-space query, the window topmost for the tool's run.
uint32_t QueryFreeSpaceTopmost(CommandHost& host, const char* imageFile) {
  const TopmostScope topmost(host);
  return QueryFreeSpace(imageFile);
}
}  // namespace

bool MakeRomProbes(CommandHost& host, int rom) {
  if (!CopyRomProbes(rom)) return false;
  const TopmostScope topmost(host);
  ReleaseInRomProbes(rom);
  return true;
}

int ProbeRomImages(CommandHost& host, Board& board, int rom) {
  if (rom != 2) {
    gUiPhase = kPhaseResolvingRom1;
    host.ShowPhaseNow();
  }
  if (!MakeRomProbes(host, rom)) return FailStartUp(host, board, rom == 2 ? kRom2ProbeMessage : kRom1ProbeMessage);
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

  MeasureSpaceTable(features.dualRomUsable, gSpaceTable,
                    [&host](const char* imageFile) { return QueryFreeSpaceTopmost(host, imageFile); });
  gLoadedFile.picture.compressedSize = 0;
  return 1;
}
