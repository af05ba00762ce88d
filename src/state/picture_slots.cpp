#include "state/picture_slots.h"

#include <iterator>

#include "state/work_files.h"

namespace {
using namespace WorkFiles;

// A Prism skin and a full-screen logo exclude each other: an update of either releases both, and
// the further picture module.
constexpr SlotSet kSkinOrLogo = SlotBit(SlotId::kFullScreen) | SlotBit(SlotId::kPrism) | SlotBit(SlotId::kFurther);

// Constant data, ready before any other file's static objects are made.
const PictureSlot kSlots[] = {
    {SlotId::kFullScreen, "logo", "full-screen logo", ModuleType::kFullScreenLogo, "/logo", " /logo release",
     " /logo ", kFullScreenPicture, kSkinOrLogo, {&SpaceTable::rom1FullScreen, &SpaceTable::rom2FullScreen},
     {kRom1FullScreenProbe, kRom2FullScreenProbe}, {kTargetRom1FullScreen, kTargetRom2FullScreen}},
    {SlotId::kPrism, "prism", "Prism skin", ModuleType::kPrismSkin, "/logo1", " /logo1 release", " /logo1 ",
     kPrismPicture, kSkinOrLogo, {&SpaceTable::rom1Prism, &SpaceTable::rom2Prism},
     {kRom1PrismProbe, kRom2PrismProbe}, {kTargetRom1Prism, kTargetRom2Prism}},
    {SlotId::kFurther, "further", "further picture", ModuleType::kFurtherPicture, "/logo2", " /logo2 release",
     nullptr, nullptr, SlotBit(SlotId::kFurther), {nullptr, nullptr}, {nullptr, nullptr},
     {kTargetNone, kTargetNone}},
    {SlotId::kCadenza, "cadenza", "Cadenza skin", ModuleType::kCadenzaSkin, "/logo7", " /logo7 release",
     " /logo7 ", kCadenzaPicture, SlotBit(SlotId::kCadenza), {&SpaceTable::rom1Cadenza, &SpaceTable::rom2Cadenza},
     {kRom1CadenzaProbe, kRom2CadenzaProbe}, {kTargetRom1Cadenza, kTargetRom2Cadenza}},
    // The EPA logo, in the BIOS's own form; the program's window never offers it.
    {SlotId::kEpa, "epa", "EPA logo", ModuleType::kEpaLogo, "/epa", " /epa release", " /epa ", kEpaPicture,
     SlotBit(SlotId::kEpa), {nullptr, nullptr}, {nullptr, nullptr}, {kTargetNone, kTargetNone}},
};

}  // namespace

PictureSlotRange PictureSlots() { return {std::begin(kSlots), std::end(kSlots)}; }

const PictureSlot& Slot(SlotId id) { return kSlots[static_cast<size_t>(id)]; }

const PictureSlot* FindSlotByName(const std::string& name) {
  for (const PictureSlot& slot : kSlots)
    if (name == slot.name) return &slot;
  return nullptr;
}

const PictureSlot* FindSlotByType(uint16_t moduleType) {
  for (const PictureSlot& slot : kSlots)
    if (slot.moduleType == moduleType) return &slot;
  return nullptr;
}

const PictureSlot* FindSlotByTarget(int32_t skinTarget, int* rom) {
  if (skinTarget == kTargetNone) return nullptr;
  for (const PictureSlot& slot : kSlots)
    for (int i = 0; i < 2; ++i)
      if (slot.skinTarget[i] == skinTarget) {
        if (rom) *rom = i + 1;
        return &slot;
      }
  return nullptr;
}

std::vector<const PictureSlot*> SlotsInOrder(SlotSet set, std::initializer_list<SlotId> order) {
  std::vector<const PictureSlot*> slots;
  for (SlotId id : order)
    if (set & SlotBit(id)) slots.push_back(&Slot(id));
  return slots;
}
