#include "modtool/module_types.h"

#include "text_util.h"

namespace modtool {
namespace {

struct TypeEntry {
  uint16_t type;
  const char* description;
};

// The types seen on real boards other than the picture slots'.
constexpr TypeEntry kTypes[] = {
    {kSystemBios, "system BIOS"},
    {kExtensionBios, "extension BIOS"},
    {0x407F, "extension BIOS"},
    {0x6000, "extension BIOS"},
    {0x4001, "CPU microcode"},
    {0x4003, "ACPI table"},
    {0x4007, "anti-virus"},
    {0x4009, "font"},
    {0x400A, "font"},
    {0x4086, "option ROM"},
};

}  // namespace

const char* DescribeModuleType(uint16_t type) {
  if (const PictureSlot* slot = FindSlotByType(type)) return slot->what;
  for (const TypeEntry& entry : kTypes)
    if (entry.type == type) return entry.description;
  return "";
}

bool PictureTypeForSwitch(const std::string& switchText, uint16_t& type) {
  for (const PictureSlot& slot : PictureSlots()) {
    if (EqualsIgnoreCase(switchText, slot.toolSwitch)) {
      type = slot.moduleType;
      return true;
    }
  }
  return false;
}

}  // namespace modtool
