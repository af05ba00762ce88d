// The skin update's edit of one ROM image held in memory: what the program's course does to the
// receiving image's work file, as a pure edit of its bytes through the module tool's interface.
#ifndef LUMORA_SKIN_TARGET_EDIT_H
#define LUMORA_SKIN_TARGET_EDIT_H

#include <cstdint>
#include <vector>

#include "skin/rom_tool.h"
#include "skin/update_targets.h"

// Releases the target's slots from rom in the update's order, adds picture as the target's slot
// (a GIF centred on the screen first when centre is set) and has the tool check the result. The
// first step that fails ends it with its reason; rom then holds the steps made before it.
ToolResult EditTargetRom(RomTool& tool, const UpdateTarget& target, std::vector<uint8_t> picture, bool centre,
                           std::vector<uint8_t>& rom);

#endif
