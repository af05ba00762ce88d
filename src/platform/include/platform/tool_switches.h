// The module tool's switch texts that name no picture slot, each with its leading blank; the
// arguments of a run are an image file name followed by a switch text (and, for an add, the
// picture file's name). The picture slots' own are in state/picture_slots.h.
#ifndef LUMORA_PLATFORM_TOOL_SWITCHES_H
#define LUMORA_PLATFORM_TOOL_SWITCHES_H

namespace ToolSwitch {
constexpr char kReport[] = " /d";  // free-space report on standard output
constexpr char kCheck[] = " --check";  // exit status 0 when the image would start
}  // namespace ToolSwitch

// The report line's marker; the free space follows it in at most five hexadecimal digits.
constexpr char kFreeSpaceMarker[] = "Remain compress code space = ";

#endif
