#include "picture_targets.h"

#include "modtool/module_types.h"
#include "state/program_state.h"

namespace {
const PictureTargetName kTargets[] = {
    {"logo", "full-screen logo", PictureTarget::kLogo, modtool::kFullScreenLogo, {kTargetRom1FullScreen, kTargetRom2FullScreen}},
    {"prism", "Prism skin", PictureTarget::kPrism, modtool::kPrismSkin, {kTargetRom1Prism, kTargetRom2Prism}},
    {"cadenza", "Cadenza skin", PictureTarget::kCadenza, modtool::kCadenzaSkin, {kTargetRom1Cadenza, kTargetRom2Cadenza}},
};
}  // namespace

const PictureTargetName* FindPictureTarget(const std::string& name) {
  for (const PictureTargetName& row : kTargets)
    if (name == row.name) return &row;
  return nullptr;
}
