#include "commands/bios_level.h"

#include <cstring>
#include <string>

#include "modtool/award_image.h"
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

bool SameBiosLevel(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const size_t size = SystemBiosSize(a);
  return size != 0 && size == SystemBiosSize(b) && std::memcmp(a.data(), b.data(), size) == 0;
}
