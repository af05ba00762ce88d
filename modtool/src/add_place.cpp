#include "add_place.h"

#include <algorithm>

#include "text_util.h"

namespace modtool {
namespace {

constexpr size_t kHighSystemBios = 0x20000;  // the system BIOS of 256 KB 4.51PG/4.60PG/6.00PG/Medallion
constexpr size_t kSecondGroup = 0x10000;     // the other modules of 4.50

size_t GroupsBelow(const RomLayout& layout) {
  size_t count = 0;
  for (const ModuleGroup& group : layout.groups) count += group.start < layout.areaEnd;
  return count;
}

void Refuse(RomLayout& layout, const std::string& why) {
  layout.addGroup = kNone;
  layout.addLimit = 0;
  layout.addRefusal = why;
}

}  // namespace

void PlaceAddedModules(RomLayout& layout) {
  const size_t below = GroupsBelow(layout);
  size_t group = kNone, limit = layout.codeStart;
  const size_t bios = layout.systemBios == kNone ? 0 : layout.modules[layout.systemBios].offset;
  if (bios == 0 && below == 1) {
    group = 0;  // one group from 0, the system BIOS first
  } else if (bios == kHighSystemBios && layout.groups[0].start == 0 &&
             layout.modules[layout.systemBios].group == 1) {
    group = 0;  // the other modules from 0, below the system BIOS
    limit = kHighSystemBios;
  } else if (bios == 0 && below == 2 && layout.groups[1].start == kSecondGroup) {
    group = 1;  // 4.50: the other modules again at 10000h
  }
  if (group == kNone) {
    Refuse(layout, Format("where the BIOS of this layout (system BIOS at %05lXh, %lu module groups) finds "
                          "added modules is not established",
                          Long(bios), Long(layout.groups.size())));
    return;
  }
  // The room ends at the next group, the code below A or a kept block; a one-byte block 16
  // erased bytes after the group is the sum byte of an earlier edit, not a limit.
  const size_t end = layout.groups[group].end;
  if (group + 1 < layout.groups.size()) limit = std::min(limit, layout.groups[group + 1].start);
  const size_t sumAt = end + kMinGroupGap;
  for (size_t i = 0; i < layout.keptBlocks.size(); ++i) {
    const KeptBlock& block = layout.keptBlocks[i];
    if (block.start < end || block.start >= limit) continue;
    if (block.start == sumAt && block.end == sumAt + 1) {
      layout.keptBlocks.erase(layout.keptBlocks.begin() + static_cast<std::ptrdiff_t>(i--));
      continue;
    }
    // Left by an earlier, longer group and read by no BIOS: the edit erases it with the group.
    if (block.leftoverTail && block.start < end + kMinGroupGap) {
      layout.groups[group].erasedByEdit = block.end;
      layout.keptBlocks.erase(layout.keptBlocks.begin() + static_cast<std::ptrdiff_t>(i--));
      continue;
    }
    limit = std::min(limit, block.start);
  }
  // After the group's last member: erased flash, the sum byte, erased flash, then the limit.
  constexpr size_t kSumReserve = 2 * kMinGroupGap + 1;
  layout.addGroup = group;
  layout.addLimit = end;
  if (limit >= end + kSumReserve) {
    layout.sumByte = sumAt;
    layout.addLimit = limit - kSumReserve;
  }
}

}  // namespace modtool
