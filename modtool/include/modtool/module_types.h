// The module types of an Award image: the segment of a member's time-stamp field (its offset
// is usually 0 and kept as stored), and the switch that releases or adds each picture type.
#ifndef MODTOOL_MODULE_TYPES_H
#define MODTOOL_MODULE_TYPES_H

#include <cstdint>
#include <string>

namespace modtool {

constexpr uint16_t kSystemBios = 0x5000;  // the first module of this type; later ones are pictures
constexpr uint16_t kExtensionBios = 0x4100;
constexpr uint16_t kEpaLogo = 0x4002;       // "/epa"
constexpr uint16_t kFullScreenLogo = 0x4000;  // "/logo"
constexpr uint16_t kPrismSkin = 0x4F01;       // "/logo1"
constexpr uint16_t kFurtherPicture = 0x4F02;  // "/logo2"
constexpr uint16_t kCadenzaSkin = 0x4F07;     // "/logo7"

// A short description of a module type for the report ("system BIOS", "Prism skin", ...);
// empty for types the tool does not know, which it keeps byte for byte.
const char* DescribeModuleType(uint16_t type);

// The picture type a switch such as "/logo1" names, compared without regard to case.
// False when the text is not one of the five picture switches.
bool PictureTypeForSwitch(const std::string& switchText, uint16_t& type);

}  // namespace modtool

#endif
