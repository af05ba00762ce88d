// The system BIOS module of an image: what tells one BIOS from another in a plan and in the
// name of a backup.
#ifndef LUMORA_CLI_SUPPORT_SYSTEM_BIOS_H
#define LUMORA_CLI_SUPPORT_SYSTEM_BIOS_H

#include <cstdint>
#include <string>
#include <vector>

struct SystemBios {
  bool found = false;
  std::string name;  // as stored
  size_t offset = 0, size = 0;
};

// The first module of the system BIOS's type; not found when the image cannot be read as one.
SystemBios SystemBiosOf(const std::vector<uint8_t>& image);

// Whether both images hold a system BIOS and it is the same byte for byte.
bool SameSystemBios(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// "NAME (N bytes)", or "none readable".
std::string SystemBiosText(const SystemBios& bios);

#endif
