// Release and add: each edited group is laid out anew from its members' own bytes, the system
// BIOS and its checksum byte never move, the sum byte keeps the sum of the bytes below A, and
// the edited image must read back as planned.
#include <algorithm>
#include <cstring>

#include "lzh/member_header.h"
#include "modtool/award_rom.h"
#include "modtool/module_types.h"
#include "text_util.h"

namespace modtool {
namespace {

// The bytes a member takes in its group: its own, its end byte, and the system BIOS's
// checksum byte.
size_t Footprint(const RomLayout& layout, size_t index) {
  const Module& module = layout.modules[index];
  const ModuleGroup& group = layout.groups[module.group];
  const bool last = index + 1 == group.firstModule + group.moduleCount;
  return (last ? group.end : layout.modules[index + 1].offset) - module.offset;
}

// Lays group g of layout out again without the modules of type (not the system BIOS) and,
// when added is given, with it and its end byte last. kept counts the modules it keeps, and
// groupEnd tells where the group now ends.
bool LayOutGroup(std::vector<uint8_t>& edited, const std::vector<uint8_t>& image, const RomLayout& layout,
                 size_t g, uint16_t type, const std::vector<uint8_t>* added, size_t& kept, size_t& groupEnd,
                 std::string& error) {
  const ModuleGroup& group = layout.groups[g];
  size_t at = group.start;
  kept = 0;
  for (size_t i = group.firstModule; i < group.firstModule + group.moduleCount; ++i) {
    const Module& module = layout.modules[i];
    if (module.type == type && i != layout.systemBios) continue;
    if (i == layout.systemBios && at != module.offset) {
      error = "the edit would move the system BIOS";
      return false;
    }
    const size_t length = Footprint(layout, i);
    std::memmove(edited.data() + at, image.data() + module.offset, length);
    at += length;
    // The last member of the generation without the checksum byte has no end byte; laid out
    // again it gets one, as its BIOS takes after any member (modtool/award-layout.md).
    if (!module.endByte) edited[at++] = kMemberEndByte;
    ++kept;
  }
  size_t end = std::max({at, group.end, group.erasedByEdit});
  if (added != nullptr) {
    // A system BIOS goes only into an image without modules (the generator's); its checksum
    // byte follows its end byte.
    const bool bios = ((*added)[lzh::kLoadSegmentOffset] | (*added)[lzh::kLoadSegmentOffset + 1] << 8) == kSystemBios;
    const size_t needed = added->size() + (bios ? 2 : 1);
    if (at + needed > layout.addLimit) {
      error = Format("image full: the module needs %lu bytes with its end byte, %lu are free there",
                     Long(needed), Long(layout.addLimit > at ? layout.addLimit - at : 0));
      return false;
    }
    std::memcpy(edited.data() + at, added->data(), added->size());
    at += added->size();
    edited[at++] = kMemberEndByte;
    if (bios) {
      unsigned sum = 0;
      for (uint8_t byte : *added) sum += byte;
      edited[at++] = static_cast<uint8_t>(sum);
    }
    end = std::max(at, end);
  }
  std::memset(edited.data() + at, kErasedByte, end - at);
  groupEnd = at;
  return true;
}

// Some BIOSes (6.00PG, boot block of 2000) refuse to start when the 8-bit sum of the bytes
// below A changes: the sum byte, 16 erased bytes after the add group's new end (written with
// the group, so that a torn write leaves both or neither), takes up the difference.
bool KeepSum(std::vector<uint8_t>& edited, const std::vector<uint8_t>& image, const RomLayout& layout,
             size_t groupEnd, size_t& sumByte, std::string& error) {
  const uint8_t sum = SumBelowBlock(image, layout);
  sumByte = kNone;
  if (layout.sumByte != kNone) {
    if (layout.sumByte >= groupEnd) edited[layout.sumByte] = kErasedByte;  // else under a member now
    sumByte = groupEnd + kMinGroupGap;
    edited[sumByte] = kErasedByte;
    edited[sumByte] = static_cast<uint8_t>(kErasedByte + sum - SumBelowBlock(edited, layout));
    return true;
  }
  if (SumBelowBlock(edited, layout) == sum) return true;
  error = "the edit would change the sum of the bytes below the decompression block, which the BIOS checks, "
          "and the image has no erased room for the byte that keeps it";
  return false;
}

bool SameBlocks(const RomLayout& a, const RomLayout& b) {
  if (a.keptBlocks.size() != b.keptBlocks.size()) return false;
  for (size_t i = 0; i < a.keptBlocks.size(); ++i)
    if (a.keptBlocks[i].start != b.keptBlocks[i].start || a.keptBlocks[i].end != b.keptBlocks[i].end) return false;
  return true;
}

// The edited image must walk to the planned modules, the system BIOS where it was, byte for byte.
bool ReadsBack(const std::vector<uint8_t>& edited, const std::vector<uint8_t>& image, const RomLayout& layout,
               size_t modules, size_t sumByte, std::string& error) {
  // Stored data may hold the decompression block's marker on a 1 KB boundary.
  if (FindDecompressionBlock(edited) != layout.areaEnd) {
    error = "a module's data would be taken for the decompression block";
    return false;
  }
  RomLayout check;
  std::string reason;
  bool same = ParseRom(edited, check, reason) && check.modules.size() == modules &&
              check.areaEnd == layout.areaEnd && check.codeStart == layout.codeStart &&
              SameBlocks(check, layout) && check.sumByte == sumByte &&
              check.hasChecksumByte == layout.hasChecksumByte;
  if (same && layout.systemBios != kNone) {
    const Module& bios = layout.modules[layout.systemBios];
    same = check.systemBios != kNone && check.modules[check.systemBios].offset == bios.offset &&
           std::memcmp(edited.data() + bios.offset, image.data() + bios.offset, bios.size + 2) == 0;
  }
  if (!same) error = "the edited image would not read back as planned" + (reason.empty() ? "" : ": " + reason);
  return same;
}

bool Edit(std::vector<uint8_t>& image, const RomLayout& layout, uint16_t type, const std::vector<uint8_t>* added,
          size_t& removed, std::string& error) {
  removed = 0;
  for (size_t i = 0; i < layout.modules.size(); ++i)
    removed += layout.modules[i].type == type && i != layout.systemBios;
  if (added == nullptr && removed == 0) return true;
  if (added != nullptr && layout.addGroup == kNone) {
    error = "no module is added to this image: " + layout.addRefusal;
    return false;
  }
  std::vector<uint8_t> edited = image;
  size_t modules = 0;
  size_t addGroupEnd = 0;
  for (size_t g = 0; g < layout.groups.size(); ++g) {
    size_t kept = 0, groupEnd = 0;
    if (!LayOutGroup(edited, image, layout, g, type, g == layout.addGroup ? added : nullptr, kept, groupEnd,
                     error))
      return false;
    if (g == layout.addGroup) addGroupEnd = groupEnd;
    modules += kept;
  }
  if (added != nullptr) ++modules;
  size_t sumByte = kNone;
  if (!KeepSum(edited, image, layout, addGroupEnd, sumByte, error) ||
      !ReadsBack(edited, image, layout, modules, sumByte, error))
    return false;
  image.swap(edited);
  return true;
}

}  // namespace

bool ReleaseModules(std::vector<uint8_t>& image, const RomLayout& layout, uint16_t type, size_t& removed,
                    std::string& error) {
  if (type == kSystemBios) {
    removed = 0;
    error = "the system BIOS is never released";
    return false;
  }
  return Edit(image, layout, type, nullptr, removed, error);
}

bool AddModule(std::vector<uint8_t>& image, const RomLayout& layout, const std::vector<uint8_t>& member,
               std::string& error) {
  Module added;
  std::string reason;
  if (!ParseMember(member.data(), member.size(), added, reason) || added.size != member.size()) {
    error = "the new module is malformed: " + (reason.empty() ? std::string("trailing bytes") : reason);
    return false;
  }
  if (added.type == kSystemBios && !layout.modules.empty()) {
    error = "a module of the system BIOS's type 5000 is added only to an image without modules";
    return false;
  }
  size_t removed = 0;
  return Edit(image, layout, added.type, &member, removed, error);
}

}  // namespace modtool
