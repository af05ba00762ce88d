// The update targets: which space field limits each one, which pictures it releases from both
// ROM images, and where its picture goes. Portable, tested natively.
#ifndef LUMORA_SKIN_UPDATE_TARGETS_H
#define LUMORA_SKIN_UPDATE_TARGETS_H

#include <cstdint>
#include <string>

#include "state/program_state.h"

constexpr int kMaxReleases = 3;

// A target the board offers and its room: the free space the update compares a picture with.
struct TargetRoom {
  std::string name;  // "ROM 1 full-screen logo"
  uint32_t room = 0;
};

struct UpdateTarget {
  int32_t target;                      // a SkinTargetValue
  uint32_t SpaceTable::*spaceField;    // the room it offers
  const char* spaceMessage;            // shown when the picture does not fit
  const char* releases[kMaxReleases];  // switch texts run on both images, in this order
  int releaseCount;
  const char* pictureCopy;  // the work-file copy the tool adds
  const char* addSwitch;
  const char* receivingImage;  // the image that gets the picture
  bool offersCentring;         // a GIF full-screen logo may be centred first
  bool asksFullScreenSize;     // a GIF that is not 640x480 is asked about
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
