#include "commands/write_plan.h"

#include <cstring>

#include "modtool/award_rom.h"
#include "modtool/module_types.h"

namespace {
PlanModuleKind KindOf(uint16_t type) {
  switch (type) {
    case modtool::kFullScreenLogo:
      return PlanModuleKind::kFullScreenLogo;
    case modtool::kPrismSkin:
      return PlanModuleKind::kPrismSkin;
    case modtool::kCadenzaSkin:
      return PlanModuleKind::kCadenzaSkin;
    case modtool::kFurtherPicture:
      return PlanModuleKind::kFurtherPicture;
    case modtool::kEpaLogo:
      return PlanModuleKind::kEpaLogo;
  }
  return PlanModuleKind::kBiosLevel;
}

struct ReadImage {
  bool intact = false;
  modtool::RomLayout layout;
};

// A damaged image has no module list worth showing: only one that would start is read.
ReadImage Read(const std::vector<uint8_t>& image) {
  ReadImage read;
  std::string problem;
  read.intact = modtool::CheckRom(image, problem) && modtool::ParseRom(image, read.layout, problem);
  return read;
}

bool SameBytes(const std::vector<uint8_t>& a, const modtool::Module& ma, const std::vector<uint8_t>& b,
               const modtool::Module& mb) {
  return ma.size == mb.size && std::memcmp(a.data() + ma.offset, b.data() + mb.offset, ma.size) == 0;
}

// Adds module to list; the BIOS's own modules are summed into one BIOS-level entry. A module
// takes its end byte too, as the archive of a picture measured for the room holds one.
void Note(std::vector<PlanModule>& list, const modtool::Module& module) {
  const PlanModuleKind kind = KindOf(module.type);
  const uint32_t size = static_cast<uint32_t>(module.size + (module.endByte ? 1 : 0));
  if (kind == PlanModuleKind::kBiosLevel) {
    for (PlanModule& entry : list)
      if (entry.kind == kind) {
        entry.size += size;
        return;
      }
  }
  list.push_back({kind, size});
}

// The modules of from that have no byte-identical partner in to, each partner used once.
std::vector<PlanModule> Unmatched(const std::vector<uint8_t>& from, const modtool::RomLayout& fromLayout,
                                  const std::vector<uint8_t>& to, const modtool::RomLayout* toLayout) {
  std::vector<PlanModule> list;
  std::vector<bool> used(toLayout ? toLayout->modules.size() : 0, false);
  for (const modtool::Module& module : fromLayout.modules) {
    bool matched = false;
    for (size_t i = 0; toLayout && i < toLayout->modules.size() && !matched; ++i) {
      if (used[i] || !SameBytes(from, module, to, toLayout->modules[i])) continue;
      used[i] = matched = true;
    }
    if (!matched) Note(list, module);
  }
  return list;
}

std::string Bytes(uint32_t value) { return std::to_string(value) + (value == 1 ? " byte" : " bytes"); }

std::string ModuleList(const std::vector<PlanModule>& modules) {
  if (modules.empty()) return "nothing";
  std::string text;
  for (const PlanModule& module : modules) {
    if (!text.empty()) text += ", ";
    text += std::string(PlanModuleName(module.kind)) + " (" + Bytes(module.size) + ")";
  }
  return text;
}

std::string RomLines(const WritePlan& plan, const RomWritePlan& rom) {
  std::string text = "ROM " + std::to_string(rom.rom) + ":\n";
  if (rom.unchanged) {
    text += "  Not written: it already holds exactly this content and stays as it is.\n";
    return text;
  }
  if (!rom.source.empty()) text += "  Written: " + rom.source + "\n";
  if (rom.foreignBios) {
    const std::string held = " (not in its ROMs, its backups or its level-2 images)";
    text += rom.foreignBiosIdentity.empty()
                ? "  ANOTHER BIOS: its system BIOS is none that this board has held" + held +
                      ", and its model and version could not be read. It may not start this PC.\n"
                : "  ANOTHER BIOS: \"" + rom.foreignBiosIdentity +
                      "\" is a system BIOS that this board has never held" + held +
                      ". It may not start this PC.\n";
  }
  if (!rom.beforeIntact) {
    text += "  Its current content is damaged; the whole ROM is replaced.\n";
    if (rom.afterIntact) text += "  It will hold: " + ModuleList(rom.added) + "\n";
  } else if (!rom.afterIntact) {
    text += "  The new content is not a BIOS image that would start.\n";
  } else {
    text += "  Removes: " + ModuleList(rom.removed) + "\n";
    text += "  Adds: " + ModuleList(rom.added) + "\n";
    if (rom.added.empty() && !rom.removed.empty() && !plan.reason.empty())
      text += "  Why: " + plan.reason + "\n";
  }
  if (rom.beforeIntact && rom.afterIntact)
    text += "  Free space: " + Bytes(rom.freeBefore) + " now, " + Bytes(rom.freeAfter) + " after the write\n";
  if (rom.backupFile.empty())
    text += "  No backup: saving this ROM at start failed, so there is no copy of how it is now.\n";
  else
    text += "  Backup of how it is now: " + rom.backupFile + "\n";
  return text;
}
}  // namespace

const char* PlanModuleName(PlanModuleKind kind) {
  switch (kind) {
    case PlanModuleKind::kFullScreenLogo:
      return "full-screen logo";
    case PlanModuleKind::kPrismSkin:
      return "Prism skin";
    case PlanModuleKind::kCadenzaSkin:
      return "Cadenza skin";
    case PlanModuleKind::kFurtherPicture:
      return "further picture";
    case PlanModuleKind::kEpaLogo:
      return "EPA logo";
    case PlanModuleKind::kBiosLevel:
      break;
  }
  return "BIOS level";
}

RomWritePlan PlanRomWrite(int rom, const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                          const std::string& backupFile) {
  RomWritePlan plan;
  plan.rom = rom;
  plan.backupFile = backupFile;
  plan.unchanged = before == after;
  const ReadImage was = Read(before), will = Read(after);
  plan.beforeIntact = was.intact;
  plan.afterIntact = will.intact;
  if (will.intact) plan.added = Unmatched(after, will.layout, before, was.intact ? &was.layout : nullptr);
  if (was.intact) plan.removed = Unmatched(before, was.layout, after, will.intact ? &will.layout : nullptr);
  if (was.intact) plan.freeBefore = static_cast<uint32_t>(was.layout.FreeSpace());
  if (will.intact) plan.freeAfter = static_cast<uint32_t>(will.layout.FreeSpace());
  return plan;
}

std::string FormatWritePlan(const WritePlan& plan) {
  std::string text = "Lumora is about to write to the flash ROM.\n\n";
  for (const RomWritePlan& rom : plan.roms) text += RomLines(plan, rom);
  if (!plan.backupFolder.empty()) text += "\nBackups are kept in " + plan.backupFolder + "\n";
  text += plan.roms.size() > 1 ? "\nWrite now? No leaves both ROMs as they are."
                               : "\nWrite now? No leaves the ROM as it is.";
  return text;
}
