#include "modtool/report.h"

#include "modtool/module_types.h"
#include "text_util.h"

namespace modtool {

const char kFreeSpaceMarker[] = "Remain compress code space = ";

std::string PrintableName(const std::string& name) {
  std::string shown = name;
  for (char& c : shown)
    if (c < 0x20 || c > 0x7E || c == '=') c = '?';
  return shown;
}

std::string FormatReport(const RomLayout& layout) {
  std::string report = "No. Type Method Original Packed  Name\n";
  for (size_t i = 0; i < layout.modules.size(); ++i) {
    const Module& module = layout.modules[i];
    report +=
        Format("%3lu %04X %s  %06Xh %06Xh %s", Long(i), module.type, PrintableName(module.method).c_str(),
               module.originalSize, module.compressedSize, PrintableName(module.name).c_str());
    const char* description =
        module.type == kSystemBios && i != layout.systemBios ? "picture" : DescribeModuleType(module.type);
    if (*description != '\0') report += Format(" (%s)", description);
    report += "\n";
  }
  report += Format("Total compress code space  = %05lXh\n", Long(layout.TotalSpace()));
  report += Format("Compressed code size       = %05lXh\n", Long(layout.UsedSpace()));
  report += Format("%s%05lXh\n", kFreeSpaceMarker, Long(layout.FreeSpace()));
  return report;
}

std::string FormatModuleList(const RomLayout& layout) {
  std::string list;
  for (size_t i = 0; i < layout.modules.size(); ++i) {
    const Module& module = layout.modules[i];
    list += Format("%lu %lu %04X %u %u %s\n", Long(i), Long(module.offset), module.type,
                   module.compressedSize, module.originalSize, PrintableName(module.name).c_str());
  }
  return list;
}

}  // namespace modtool
