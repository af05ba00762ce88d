#include "commands/bios_level.h"

#include <cstring>
#include <string>

#include "modtool/award_rom.h"
#include "modtool/module_types.h"

namespace {
// The size of the leading system BIOS module; 0 when there is none.
size_t SystemBiosSize(const std::vector<uint8_t>& image) {
  modtool::Module module;
  std::string error;
  if (!modtool::ParseMember(image.data(), image.size(), module, error)) return 0;
  return module.type == modtool::kSystemBios ? module.size : 0;
}
}  // namespace

int BastionLevelOf(const std::vector<uint8_t>& content, const std::vector<uint8_t>& level2Image) {
  if (SystemBiosSize(level2Image) == 0) return 0;
  return SameBiosLevel(content, level2Image) ? 2 : 1;
}

bool SameBiosLevel(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const size_t size = SystemBiosSize(a);
  return size != 0 && size == SystemBiosSize(b) && std::memcmp(a.data(), b.data(), size) == 0;
}
