#include "modtool/module_types.h"

#include "text_util.h"

namespace modtool {
namespace {

struct TypeEntry {
  uint16_t type;
  const char* description;
  const char* switchText;  // nullptr: no switch reaches it
};

// The types seen on real boards, and the picture types of the Korvo boards.
constexpr TypeEntry kTypes[] = {
    {kSystemBios, "system BIOS", nullptr},
    {kExtensionBios, "extension BIOS", nullptr},
    {0x407F, "extension BIOS", nullptr},
    {0x6000, "extension BIOS", nullptr},
    {0x4001, "CPU microcode", nullptr},
    {kEpaLogo, "EPA logo", "/epa"},
    {0x4003, "ACPI table", nullptr},
    {0x4007, "anti-virus", nullptr},
    {0x4009, "font", nullptr},
    {0x400A, "font", nullptr},
    {0x4086, "option ROM", nullptr},
    {kFullScreenLogo, "full-screen logo", "/logo"},
    {kPrismSkin, "Prism skin", "/logo1"},
    {kFurtherPicture, "further picture", "/logo2"},
    {kCadenzaSkin, "Cadenza skin", "/logo7"},
};

}  // namespace

const char* DescribeModuleType(uint16_t type) {
  for (const TypeEntry& entry : kTypes)
    if (entry.type == type) return entry.description;
  return "";
}

bool PictureTypeForSwitch(const std::string& switchText, uint16_t& type) {
  for (const TypeEntry& entry : kTypes) {
    if (entry.switchText != nullptr && EqualsIgnoreCase(switchText, entry.switchText)) {
      type = entry.type;
      return true;
    }
  }
  return false;
}

}  // namespace modtool
