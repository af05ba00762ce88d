// What a ROM image's system BIOS calls itself, for telling the user which BIOS an image holds.
// Portable.
#ifndef LUMORA_COMMANDS_BIOS_IDENTITY_H
#define LUMORA_COMMANDS_BIOS_IDENTITY_H

#include <cstdint>
#include <string>
#include <vector>

// The identification in the text of image's decoded system BIOS module: the version line and
// the BIOS id string that an Award BIOS shows at start ("Award Modular BIOS v6.00PG,
// 06/13/2001-694X-686A-6A6LJM4BC-00"), else the board's model and version as a board of
// this maker's kind states them ("KV8-ProII V1.3 071204"). Empty when the module cannot be
// decoded or holds none of these.
std::string ReadBiosIdentity(const std::vector<uint8_t>& image);

#endif
