#include "skin/update_targets.h"

#include "image/check_image.h"
#include "skin/update_messages.h"
#include "state/work_files.h"

namespace {
// The order in which the update releases a target's slots from each image.
constexpr std::initializer_list<SlotId> kUpdateReleaseOrder = {SlotId::kFullScreen, SlotId::kPrism, SlotId::kFurther,
                                                               SlotId::kCadenza, SlotId::kEpa};

const UpdateTarget kTargets[] = {
    {kTargetRom1Prism, SlotId::kPrism, 1, kRom1PrismSpaceMessage, false, true},
    {kTargetRom1Cadenza, SlotId::kCadenza, 1, kRom1CadenzaSpaceMessage, false, false},
    {kTargetRom2Prism, SlotId::kPrism, 2, kRom2PrismSpaceMessage, false, true},
    {kTargetRom2Cadenza, SlotId::kCadenza, 2, kRom2CadenzaSpaceMessage, false, false},
    {kTargetRom1FullScreen, SlotId::kFullScreen, 1, kRom1FullScreenSpaceMessage, true, false},
    // Never offered by the target dialog; if chosen, it is the ROM 1 logo's mirror, so that an
    // update never flashes images without the picture it reports as written.
    {kTargetRom2FullScreen, SlotId::kFullScreen, 2, kRom2FullScreenSpaceMessage, true, false},
};
}  // namespace

const char* UpdateTarget::receivingImage() const { return WorkFiles::RomImageOf(rom); }

std::vector<const PictureSlot*> UpdateTarget::releases() const {
  return SlotsInOrder(slot().releases, kUpdateReleaseOrder);
}

const UpdateTarget* FindUpdateTarget(int32_t target) {
  for (const UpdateTarget& row : kTargets)
    if (row.target == target) return &row;
  return nullptr;
}

bool PictureFits(const SpaceTable& table, const UpdateTarget& target, uint32_t compressedSize) {
  return compressedSize <= table.*target.spaceField();
}

bool AsksAboutPictureSize(const UpdateTarget& target, const char* path, const char* fileName) {
  return target.asksFullScreenSize && PictureKindOf(fileName) == PictureKind::kGif && !IsFullScreenSize(path);
}

bool OffersCentring(const UpdateTarget& target, const char* fileName) {
  return target.offersCentring && PictureKindOf(fileName) == PictureKind::kGif;
}
