// Whether two ROM images run the same BIOS level: portable.
#ifndef LUMORA_COMMANDS_BIOS_LEVEL_H
#define LUMORA_COMMANDS_BIOS_LEVEL_H

#include <cstdint>
#include <vector>

// The system BIOS, the module every image starts with, is byte for byte the same in both. A
// damaged image counts as long as that first module is whole: a write that breaks off leaves
// the start of the ROM as it was.
bool SameBiosLevel(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// The Bastion BIOS level that a sound ROM content runs: 2 when its system BIOS is the level-2
// image's, else 1; 0 when level2Image has no system BIOS to compare with (unread).
int BastionLevelOf(const std::vector<uint8_t>& content, const std::vector<uint8_t>& level2Image);

#endif
