// The picture targets of put, check and extract by the names the command line uses (logo, prism,
// cadenza): the picture slots that an update fills, and the kind of picture each one shows.
#ifndef LUMORA_CLI_COMMANDS_PICTURE_TARGETS_H
#define LUMORA_CLI_COMMANDS_PICTURE_TARGETS_H

#include <string>

#include "picture/picture_target.h"
#include "state/picture_slots.h"

// The slot of name; null for any other name (and for slots no update fills).
const PictureSlot* FindPictureTarget(const std::string& name);

// The kind of picture the slot shows.
PictureTarget PictureTargetOf(const PictureSlot& slot);

#endif
