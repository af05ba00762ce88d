/*
 * Finds a picture slot by name, giving null when its first skin target is kTargetNone, and maps
 * slot ids to picture targets.
 */
#include "cli/commands/picture_targets.h"

const PictureSlot* FindPictureTarget(const std::string& name) {
  const PictureSlot* slot = FindSlotByName(name);
  return slot && slot->skinTarget[0] != kTargetNone ? slot : nullptr;
}

PictureTarget PictureTargetOf(const PictureSlot& slot) {
  switch (slot.id) {
    case SlotId::kPrism: return PictureTarget::kPrism;
    case SlotId::kCadenza: return PictureTarget::kCadenza;
    default: return PictureTarget::kLogo;
  }
}
