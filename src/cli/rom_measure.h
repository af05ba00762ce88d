// The free space of ROM image files, measured in the work folder exactly as the program's
// start-up analysis measures its dumps.
#ifndef LUMORA_CLI_ROM_MEASURE_H
#define LUMORA_CLI_ROM_MEASURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "state/program_state.h"

// Puts image into the work file of rom (1 or 2) in the current directory. False with a reason.
bool StageRomImage(int rom, const std::vector<uint8_t>& image, std::string* error);

// Probes and measures the staged images: ROM 1's when rom1 is set, ROM 2's when dualRomUsable.
// False with a reason when a probe copy cannot be made.
bool MeasureStagedRoms(bool rom1, int32_t dualRomUsable, SpaceTable* table, std::string* error);

#endif
