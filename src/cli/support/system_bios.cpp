#include "cli/support/system_bios.h"

#include <cstring>

#include "modtool/award_rom.h"
#include "modtool/module_types.h"

SystemBios SystemBiosOf(const std::vector<uint8_t>& image) {
  SystemBios bios;
  modtool::RomLayout layout;
  std::string ignored;
  if (!modtool::ParseRom(image, layout, ignored)) return bios;
  for (const modtool::Module& module : layout.modules) {
    if (module.type != modtool::kSystemBios) continue;
    bios.found = true;
    bios.name = module.name;
    bios.offset = module.offset;
    bios.size = module.size;
    break;
  }
  return bios;
}

bool SameSystemBios(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const SystemBios first = SystemBiosOf(a), second = SystemBiosOf(b);
  return first.found && second.found && first.size == second.size &&
         std::memcmp(a.data() + first.offset, b.data() + second.offset, first.size) == 0;
}

std::string SystemBiosText(const SystemBios& bios) {
  if (!bios.found) return "none readable";
  std::string name;
  for (char c : bios.name) name += (c >= ' ' && c < 0x7F) ? c : '?';
  return "\"" + name + "\" (" + std::to_string(bios.size) + " bytes)";
}
