// The BIOS name the board's library answers: read from the system BIOS in the live ROM as it is
// now, as a board shows the BIOS it runs, so that it follows a write of another board's BIOS.
#ifndef HWSIM_BIOS_NAME_H
#define HWSIM_BIOS_NAME_H

#include <string>

#include "board.h"

namespace hwsim {

// The board's model and version as the system BIOS in the live ROM states them ("KV8-ProII",
// "V1.3 071204"); board.ini's bios_model and bios_version when it states neither (a BIOS of
// another kind, a ROM that cannot be read or decoded).
void ReadBiosName(Board& board, std::string& model, std::string& version);

}  // namespace hwsim

#endif
