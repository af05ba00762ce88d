// The module tool's switch texts, each with its leading blank; the arguments of a run are an
// image file name followed by one of them (and, for an add, the picture file's name).
#ifndef LUMORA_PLATFORM_TOOL_SWITCHES_H
#define LUMORA_PLATFORM_TOOL_SWITCHES_H

namespace ToolSwitch {
constexpr char kReport[] = " /d";  // free-space report on standard output
constexpr char kReleaseFullScreen[] = " /logo release";
constexpr char kReleasePrism[] = " /logo1 release";
constexpr char kReleaseFurther[] = " /logo2 release";  // a further picture module, never added
constexpr char kReleaseCadenza[] = " /logo7 release";
constexpr char kAddFullScreen[] = " /logo ";  // followed by the picture file's name
constexpr char kAddPrism[] = " /logo1 ";
constexpr char kAddCadenza[] = " /logo7 ";
constexpr char kReleaseEpa[] = " /epa release";  // the EPA logo, in the BIOS's own form
constexpr char kAddEpa[] = " /epa ";
constexpr char kCheck[] = " --check";  // exit status 0 when the image would start
}  // namespace ToolSwitch

// The report line's marker; the free space follows it in at most five hexadecimal digits.
constexpr char kFreeSpaceMarker[] = "Remain compress code space = ";

#endif
