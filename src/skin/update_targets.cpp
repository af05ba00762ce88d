#include "skin/update_targets.h"

#include "image/check_image.h"
#include "platform/tool_switches.h"
#include "skin/update_messages.h"
#include "state/work_files.h"

namespace {
using namespace WorkFiles;
using namespace ToolSwitch;

// A Prism skin and a full-screen logo exclude each other: adding either releases both, and the
// further picture module, from both images.
const UpdateTarget kTargets[] = {
    {kTargetRom1Prism,
     &SpaceTable::rom1Prism,
     kRom1PrismSpaceMessage,
     {kReleaseFullScreen, kReleasePrism, kReleaseFurther},
     3,
     kPrismPicture,
     kAddPrism,
     kRom1Image,
     false,
     true},
    {kTargetRom1Cadenza,
     &SpaceTable::rom1Cadenza,
     kRom1CadenzaSpaceMessage,
     {kReleaseCadenza},
     1,
     kCadenzaPicture,
     kAddCadenza,
     kRom1Image,
     false,
     false},
    {kTargetRom2Prism,
     &SpaceTable::rom2Prism,
     kRom2PrismSpaceMessage,
     {kReleaseFullScreen, kReleasePrism, kReleaseFurther},
     3,
     kPrismPicture,
     kAddPrism,
     kRom2Image,
     false,
     true},
    {kTargetRom2Cadenza,
     &SpaceTable::rom2Cadenza,
     kRom2CadenzaSpaceMessage,
     {kReleaseCadenza},
     1,
     kCadenzaPicture,
     kAddCadenza,
     kRom2Image,
     false,
     false},
    {kTargetRom1FullScreen,
     &SpaceTable::rom1FullScreen,
     kRom1FullScreenSpaceMessage,
     {kReleaseFullScreen, kReleasePrism, kReleaseFurther},
     3,
     kFullScreenPicture,
     kAddFullScreen,
     kRom1Image,
     true,
     false},
    // Never offered by the target dialog; if chosen, it is the ROM 1 logo's mirror, so that an
    // update never flashes images without the picture it reports as written.
    {kTargetRom2FullScreen,
     &SpaceTable::rom2FullScreen,
     kRom2FullScreenSpaceMessage,
     {kReleaseFullScreen, kReleasePrism, kReleaseFurther},
     3,
     kFullScreenPicture,
     kAddFullScreen,
     kRom2Image,
     true,
     false},
};
}  // namespace

const UpdateTarget* FindUpdateTarget(int32_t target) {
  for (const UpdateTarget& row : kTargets)
    if (row.target == target) return &row;
  return nullptr;
}

bool PictureFits(const SpaceTable& table, const UpdateTarget& target, uint32_t compressedSize) {
  return compressedSize <= table.*target.spaceField;
}

bool AsksAboutPictureSize(const UpdateTarget& target, const char* path, const char* fileName) {
  return target.asksFullScreenSize && PictureKindOf(fileName) == PictureKind::kGif && !IsFullScreenSize(path);
}

bool OffersCentring(const UpdateTarget& target, const char* fileName) {
  return target.offersCentring && PictureKindOf(fileName) == PictureKind::kGif;
}
