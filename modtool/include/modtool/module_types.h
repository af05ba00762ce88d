// The module types of an Award image: the segment of a member's time-stamp field (its offset
// is usually 0 and kept as stored), and the switch that releases or adds each picture type.
#ifndef MODTOOL_MODULE_TYPES_H
#define MODTOOL_MODULE_TYPES_H

#include <cstdint>
#include <string>

#include "state/picture_slots.h"

namespace modtool {

constexpr uint16_t kSystemBios = 0x5000;  // the first module of this type; later ones are pictures
constexpr uint16_t kExtensionBios = 0x4100;
// The picture types, whose switches the program's table of picture slots gives.
using ModuleType::kCadenzaSkin;
using ModuleType::kEpaLogo;
using ModuleType::kFullScreenLogo;
using ModuleType::kFurtherPicture;
using ModuleType::kPrismSkin;

// A short description of a module type for the report ("system BIOS", "Prism skin", ...);
// empty for types the tool does not know, which it keeps byte for byte.
const char* DescribeModuleType(uint16_t type);

// The picture type a switch such as "/logo1" names, compared without regard to case.
// False when the text is not the switch of a picture slot.
bool PictureTypeForSwitch(const std::string& switchText, uint16_t& type);

}  // namespace modtool

#endif
