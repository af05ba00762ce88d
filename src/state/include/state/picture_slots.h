// The picture slots of a ROM image, one table: each slot's name, module type, module-tool
// switch, work file, what an update of it releases and the space field that measures its room.
// The start-up analysis's probes, the skin update's edits, the command line and the module tool
// itself read their slots from here, so the room measured is always what the update frees. The
// order in which a course runs its releases is the course's own.
#ifndef LUMORA_STATE_PICTURE_SLOTS_H
#define LUMORA_STATE_PICTURE_SLOTS_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "state/program_state.h"

// The module types of the picture slots: the time-stamp segment of the module's header.
namespace ModuleType {
constexpr uint16_t kFullScreenLogo = 0x4000;
constexpr uint16_t kEpaLogo = 0x4002;
constexpr uint16_t kPrismSkin = 0x4F01;
constexpr uint16_t kFurtherPicture = 0x4F02;  // never added
constexpr uint16_t kCadenzaSkin = 0x4F07;
}  // namespace ModuleType

enum class SlotId : uint8_t { kFullScreen, kPrism, kFurther, kCadenza, kEpa };

// A set of slots, one bit each.
using SlotSet = uint32_t;
constexpr SlotSet SlotBit(SlotId id) { return SlotSet{1} << static_cast<unsigned>(id); }

struct PictureSlot {
  SlotId id;
  const char* name;  // the command line's word: "logo", "prism", "cadenza", "epa", "further"
  const char* what;  // "full-screen logo"
  uint16_t moduleType;
  const char* toolSwitch;     // the module tool's word for it: "/logo1"
  const char* releaseSwitch;  // the switch text of its release, with its leading blank: " /logo1 release"
  const char* addSwitch;      // of its add, the picture file's name following: " /logo1 "
  const char* workFile;       // the picture's copy the tool adds, stored under this name: "Prism"
  SlotSet releases;           // what an update of it releases from both ROM images
  uint32_t SpaceTable::*room[2];  // its space field in ROM 1 and ROM 2; null: not in the table
  const char* probe[2];           // the probe copy of ROM 1's and ROM 2's image measured for it
  int32_t skinTarget[2];          // its SkinTargetValue in ROM 1 and ROM 2; kTargetNone: none
};

// Every slot, in SlotId order.
struct PictureSlotRange {
  const PictureSlot* first;
  const PictureSlot* last;
  const PictureSlot* begin() const { return first; }
  const PictureSlot* end() const { return last; }
};
PictureSlotRange PictureSlots();
const PictureSlot& Slot(SlotId id);

// The slot of a command-line name, a module type or a SkinTargetValue (*rom then tells 1 or 2);
// null when none has it.
const PictureSlot* FindSlotByName(const std::string& name);
const PictureSlot* FindSlotByType(uint16_t moduleType);
const PictureSlot* FindSlotByTarget(int32_t skinTarget, int* rom);

// The slots of set, in the course's order; order names every slot that set may hold.
std::vector<const PictureSlot*> SlotsInOrder(SlotSet set, std::initializer_list<SlotId> order);

#endif
