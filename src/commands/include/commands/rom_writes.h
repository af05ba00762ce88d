// Every write into the flash ROMs goes this way: its plan is confirmed first, each ROM is read
// back whole after writing, and a ROM whose write fails gets its content from before back.
#ifndef LUMORA_COMMANDS_ROM_WRITES_H
#define LUMORA_COMMANDS_ROM_WRITES_H

#include <cstdint>
#include <string>
#include <vector>

#include "commands/board.h"
#include "commands/command_host.h"

// The images to write; a null one leaves that ROM alone. ROM 2 is written first.
struct RomImages {
  const std::vector<uint8_t>* rom1 = nullptr;
  const std::vector<uint8_t>* rom2 = nullptr;
  std::string reason;               // why a ROM only loses modules (the plan's "Why:"); empty: none said
  bool foreignBios = false;         // the images' system BIOS is none that this board has held
  std::string foreignBiosIdentity;  // that BIOS as the images state it; empty: unread
  std::string source;               // where the images come from, as the plan tells it; empty: none
};

// Shows the write plan of images against the ROMs' content as kept in their records; true when
// the user answers Yes. When no ROM would change, tells so instead and answers false.
bool ConfirmRomWrite(CommandHost& host, const RomImages& images);

// Writes the images (each holds the ROM's size at least) with the gauge; a ROM that already
// holds its image is neither erased nor written, and when no ROM changes that is told and 0
// returned. Each written ROM is read back whole and kept as the ROM's content. When every ROM is verified:
// says so, sets the reboot flag and closes the window; returns 1. When a ROM still fails after its retry:
// writes its content from before back and verifies it, reads the written ROMs anew into the work files,
// checks each with the module tool (one that fails is marked damaged) and analyses them again,
// so that the window goes on from what the ROMs really hold, and tells which ROM holds what as
// read back and checked; returns 0 with the reboot flag untouched and the window open. A ROM that cannot be
// made live stops with its numbered message.
int WriteRoms(CommandHost& host, Board& board, const RomImages& images);

#endif
