// Whether two ROM images run the same BIOS level: portable.
#ifndef LUMORA_COMMANDS_BIOS_LEVEL_H
#define LUMORA_COMMANDS_BIOS_LEVEL_H

#include <cstdint>
#include <vector>

// The system BIOS, the module every image starts with, is byte for byte the same in both. A
// damaged image counts as long as that first module is whole: a write that breaks off leaves
// the start of the ROM as it was.
bool SameBiosLevel(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

#endif
