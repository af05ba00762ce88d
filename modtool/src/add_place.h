// Where the decompression block finds a module the tool adds, for each layout whose rule was
// established in the emulator (modtool/award-layout.md).
#ifndef MODTOOL_ADD_PLACE_H
#define MODTOOL_ADD_PLACE_H

#include "modtool/award_rom.h"

namespace modtool {

// Sets layout.addGroup and addLimit from the walked groups, or addRefusal with the reason
// the tool does not add modules to this layout.
void PlaceAddedModules(RomLayout& layout);

}  // namespace modtool

#endif
