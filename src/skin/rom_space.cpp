#include "skin/rom_space.h"

#include "platform/files.h"
#include "platform/module_tool.h"
#include "skin/space_rules.h"
#include "state/work_files.h"

namespace {
// The analysis's course: per ROM, the probes in the order it copies them and releases in them,
// each with the order of its releases (ROM 2's full-screen probe has an order of its own), and
// the order of its queries after the image's own. What each probe releases is its slot's set.
struct Probe {
  SlotId slot;
  std::initializer_list<SlotId> releaseOrder;
};
constexpr std::initializer_list<SlotId> kProbeOrder = {SlotId::kPrism, SlotId::kFurther, SlotId::kFullScreen,
                                                       SlotId::kCadenza};
constexpr std::initializer_list<SlotId> kRom2LogoProbeOrder = {SlotId::kFullScreen, SlotId::kPrism,
                                                               SlotId::kFurther, SlotId::kCadenza};
const Probe kProbes[2][3] = {
    {{SlotId::kPrism, kProbeOrder}, {SlotId::kCadenza, kProbeOrder}, {SlotId::kFullScreen, kProbeOrder}},
    {{SlotId::kPrism, kProbeOrder}, {SlotId::kCadenza, kProbeOrder}, {SlotId::kFullScreen, kRom2LogoProbeOrder}},
};
constexpr SlotId kQueryOrder[] = {SlotId::kCadenza, SlotId::kPrism, SlotId::kFullScreen};
uint32_t SpaceTable::*const kImageField[2] = {&SpaceTable::rom1Image, &SpaceTable::rom2Image};

int Index(int rom) { return rom == 2 ? 1 : 0; }
}  // namespace

std::vector<const PictureSlot*> ProbeReleases(int rom, SlotId slot) {
  for (const Probe& probe : kProbes[Index(rom)])
    if (probe.slot == slot) return SlotsInOrder(Slot(slot).releases, probe.releaseOrder);
  return {};
}

bool CopyRomProbes(int rom) {
  const char* image = WorkFiles::RomImageOf(rom);
  for (const Probe& probe : kProbes[Index(rom)])
    if (!CopyWholeFile(image, Slot(probe.slot).probe[Index(rom)])) return false;
  return true;
}

void ReleaseInRomProbes(int rom) {
  for (const Probe& probe : kProbes[Index(rom)])
    for (const PictureSlot* release : ProbeReleases(rom, probe.slot))
      RunToolOnImage(Slot(probe.slot).probe[Index(rom)], release->releaseSwitch);
}

namespace {
// Fills rom's four fields in the order of the analysis: the image's own room, then each slot's.
// A ROM 2 image whose room is unknown leaves the others unknown unmeasured.
void FillRomSpace(int rom, SpaceTable& table, const std::function<uint32_t()>& imageRoom,
                  const std::function<uint32_t(const PictureSlot&)>& slotRoom) {
  const int at = Index(rom);
  table.*kImageField[at] = imageRoom();
  const bool unknown = rom == 2 && table.*kImageField[at] == kFreeSpaceUnknown;
  for (SlotId slot : kQueryOrder) table.*Slot(slot).room[at] = unknown ? kFreeSpaceUnknown : slotRoom(Slot(slot));
}
}  // namespace

void MeasureRomSpace(int rom, SpaceTable& table, const FreeSpaceQuery& query) {
  FillRomSpace(
      rom, table, [&] { return query(WorkFiles::RomImageOf(rom)); },
      [&](const PictureSlot& slot) { return query(slot.probe[Index(rom)]); });
}

void MeasureRomSpaceOf(RomTool& tool, int rom, const std::vector<uint8_t>& image, SpaceTable& table) {
  FillRomSpace(
      rom, table, [&] { return tool.FreeSpace(image).free; },
      [&](const PictureSlot& slot) { return SlotRoom(tool, rom, image, slot).free; });
}

SpaceResult SlotRoom(RomTool& tool, int rom, const std::vector<uint8_t>& image, const PictureSlot& slot) {
  std::vector<uint8_t> probe = image;
  // A release that fails is not looked at, as in the analysis: the probe then shows less room.
  for (const PictureSlot* release : ProbeReleases(rom, slot.id)) tool.Release(probe, *release);
  return tool.FreeSpace(probe);
}

namespace {
// The ROM 2 fields of a board without a usable second ROM, and the mode.
void EndTable(int32_t dualRomUsable, SpaceTable& table) {
  if (!dualRomUsable) table.rom2Image = table.rom2Cadenza = table.rom2Prism = table.rom2FullScreen = 0;
  table.dualBiosMode = DecideDualBiosMode(dualRomUsable, table);
}
}  // namespace

void MeasureSpaceTable(int32_t dualRomUsable, SpaceTable& table, const FreeSpaceQuery& query) {
  MeasureRomSpace(1, table, query);
  if (dualRomUsable) MeasureRomSpace(2, table, query);
  EndTable(dualRomUsable, table);
}

void MeasureSpaceTableOf(RomTool& tool, const std::vector<uint8_t>& rom1, const std::vector<uint8_t>* rom2,
                         int32_t dualRomUsable, SpaceTable& table) {
  MeasureRomSpaceOf(tool, 1, rom1, table);
  if (dualRomUsable && rom2) MeasureRomSpaceOf(tool, 2, *rom2, table);
  EndTable(dualRomUsable, table);
}
