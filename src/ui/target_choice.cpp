#include "ui/target_choice.h"

#include "resource.h"

const TargetButton kTargetButtons[kTargetButtonCount] = {
    {IDC_ROM1_PRISM, kTargetRom1Prism},           {IDC_ROM1_CADENZA, kTargetRom1Cadenza},
    {IDC_ROM2_PRISM, kTargetRom2Prism},           {IDC_ROM2_CADENZA, kTargetRom2Cadenza},
    {IDC_ROM1_FULLSCREEN, kTargetRom1FullScreen}, {IDC_ROM2_FULLSCREEN, kTargetRom2FullScreen},
};

namespace {
int IndexOf(int id) {
  for (int i = 0; i < kTargetButtonCount; ++i)
    if (kTargetButtons[i].id == id) return i;
  return -1;
}

void Disable(TargetChoice& choice, int id) { choice.enabled[IndexOf(id)] = false; }
}  // namespace

TargetChoice DecideTargetChoice(const BoardFeatures& features, const SpaceTable& table) {
  TargetChoice choice = {};
  for (bool& enabled : choice.enabled) enabled = true;
  const bool secondRom = features.dualRomUsable && table.rom2Image != kFreeSpaceUnknown;
  if (!secondRom || !features.prismSkin) Disable(choice, IDC_ROM2_PRISM);
  if (!secondRom || !features.cadenzaSkin) Disable(choice, IDC_ROM2_CADENZA);
  Disable(choice, IDC_ROM2_FULLSCREEN);
  if (!features.fullScreenLogo || table.rom1Image == kFreeSpaceUnknown) Disable(choice, IDC_ROM1_FULLSCREEN);
  if (!features.prismSkin) Disable(choice, IDC_ROM1_PRISM);
  if (!features.cadenzaSkin) Disable(choice, IDC_ROM1_CADENZA);
  const int32_t dualBiosMode = table.dualBiosMode;
  const int preferred = features.fullScreenLogo ? IDC_ROM1_FULLSCREEN
                        : dualBiosMode == 1     ? IDC_ROM1_PRISM
                                                : IDC_ROM2_PRISM;
  if (choice.enabled[IndexOf(preferred)]) {
    choice.checkedId = preferred;
  } else {
    for (int i = 0; i < kTargetButtonCount && !choice.checkedId; ++i)
      if (choice.enabled[i]) choice.checkedId = kTargetButtons[i].id;
  }
  return choice;
}

int32_t ChosenTarget(const bool checked[kTargetButtonCount], const bool enabled[kTargetButtonCount]) {
  for (int i = 0; i < kTargetButtonCount; ++i)
    if (checked[i] && enabled[i]) return kTargetButtons[i].target;
  return kTargetNone;
}
