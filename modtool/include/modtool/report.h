// The "/d" report: a table of the modules and the three space lines, the last one
// "Remain compress code space = XXXXXh" with five upper-case hexadecimal digits; and the
// "--list" lines, made for scripts.
#ifndef MODTOOL_REPORT_H
#define MODTOOL_REPORT_H

#include <string>

#include "modtool/award_rom.h"

namespace modtool {

extern const char kFreeSpaceMarker[];  // "Remain compress code space = "

// A stored name as the report and the list show it: every byte that is not printable ASCII,
// and "=", as "?", so that no name can imitate the free-space line or hold a control byte.
std::string PrintableName(const std::string& name);

// The report text, lines ended by "\n", stored names shown as PrintableName makes them.
std::string FormatReport(const RomLayout& layout);

// The "--list" lines, one per module: number, offset of its header, type (four hexadecimal
// digits), compressed size, original size (decimal) and the name as in the report, last,
// since it may hold blanks.
std::string FormatModuleList(const RomLayout& layout);

}  // namespace modtool

#endif
