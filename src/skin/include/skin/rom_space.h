// How much room each update target offers in a ROM image work file: probe copies of the image,
// each with the pictures an update of its target releases, measured by the module tool. The
// program's start-up analysis and the command line for ROM files measure the same way.
#ifndef LUMORA_SKIN_ROM_SPACE_H
#define LUMORA_SKIN_ROM_SPACE_H

#include <cstdint>
#include <functional>
#include <vector>

#include "skin/rom_tool.h"
#include "state/picture_slots.h"
#include "state/program_state.h"

// Measures one image file's free space (QueryFreeSpace, perhaps with the window held topmost).
using FreeSpaceQuery = std::function<uint32_t(const char* imageFile)>;

// Copies the image work file of rom (1 or 2) to its three probe copies; false at the first copy
// that fails.
bool CopyRomProbes(int rom);

// Releases from each probe copy of rom the pictures that an update of its target releases.
// Runs that fail are not looked at: the probe then shows less free space.
void ReleaseInRomProbes(int rom);

// Fills the table's four fields of rom from its image and probe copies, in the order of the
// analysis. A ROM 2 image whose query fails leaves the other ROM 2 fields unknown unmeasured.
void MeasureRomSpace(int rom, SpaceTable& table, const FreeSpaceQuery& query);

// The whole table from the probed work files: ROM 1 always; ROM 2 only when dualRomUsable,
// else its fields are 0; then the dual-BIOS mode.
void MeasureSpaceTable(int32_t dualRomUsable, SpaceTable& table, const FreeSpaceQuery& query);

// The releases the analysis makes in rom's probe for slot, in its order: the slot's release set.
std::vector<const PictureSlot*> ProbeReleases(int rom, SlotId slot);

// The same measures on ROM image bytes through tool, each probe a copy in memory: the room slot
// offers in rom's image (the probe's releases made, those that fail not looked at, and measured),
// and the table's four fields of rom, in the order of the analysis.
SpaceResult SlotRoom(RomTool& tool, int rom, const std::vector<uint8_t>& image, const PictureSlot& slot);
void MeasureRomSpaceOf(RomTool& tool, int rom, const std::vector<uint8_t>& image, SpaceTable& table);
// The whole table as MeasureSpaceTable makes it, from ROM 1's image and, when dualRomUsable,
// ROM 2's (rom2 may be null otherwise).
void MeasureSpaceTableOf(RomTool& tool, const std::vector<uint8_t>& rom1, const std::vector<uint8_t>* rom2,
                         int32_t dualRomUsable, SpaceTable& table);

#endif
