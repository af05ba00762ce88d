// The update targets: a picture slot in ROM 1 or ROM 2, whose space field limits it, whose
// release set it releases from both ROM images in the update's order, and whose picture copy goes
// into that ROM's image. Portable, tested natively.
#ifndef LUMORA_SKIN_UPDATE_TARGETS_H
#define LUMORA_SKIN_UPDATE_TARGETS_H

#include <cstdint>
#include <string>
#include <vector>

#include "state/picture_slots.h"
#include "state/program_state.h"

// A target the board offers and its room: the free space the update compares a picture with.
struct TargetRoom {
  std::string name;  // "ROM 1 full-screen logo"
  uint32_t room = 0;
};

struct UpdateTarget {
  int32_t target;            // a SkinTargetValue
  SlotId slotId;             // the picture slot it fills
  int rom;                   // 1 or 2
  const char* spaceMessage;  // shown when the picture does not fit
  bool offersCentring;       // a GIF full-screen logo may be centred first
  bool asksFullScreenSize;   // a GIF that is not 640x480 is asked about

  const PictureSlot& slot() const { return Slot(slotId); }
  uint32_t SpaceTable::*spaceField() const { return slot().room[rom - 1]; }  // the room it offers
  const char* receivingImage() const;  // the image that gets the picture
  // The slots it releases from both images, in the update's order.
  std::vector<const PictureSlot*> releases() const;
};

// The row of target 1 to 6; null for 0 and any other value.
const UpdateTarget* FindUpdateTarget(int32_t target);

// The picture fits when its compressed size is not greater than the target's free space, both
// read unsigned, so a failed query (all bits set) never blocks an update.
bool PictureFits(const SpaceTable& table, const UpdateTarget& target, uint32_t compressedSize);

// Whether the user is asked before the picture goes in: a GIF for a Prism skin whose logical
// screen is not 640x480 may show damaged. A BMP is never asked about (the check holds it to
// 640x480). fileName tells the kind, path is read.
bool AsksAboutPictureSize(const UpdateTarget& target, const char* path, const char* fileName);

// Whether a full-screen logo may be centred first: a GIF for a target that offers it.
bool OffersCentring(const UpdateTarget& target, const char* fileName);

#endif
