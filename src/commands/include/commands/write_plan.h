// What a write will change in each flash ROM, worked out from the ROM's content before and
// after the edit, and the confirmation text that tells it. No Windows types: the program and
// the command line for ROM files print the same plan.
#ifndef LUMORA_COMMANDS_WRITE_PLAN_H
#define LUMORA_COMMANDS_WRITE_PLAN_H

#include <cstdint>
#include <string>
#include <vector>

// The modules by the names the user knows; kBiosLevel stands for all the BIOS's own code
// (system BIOS, extensions and every module that is no picture), which only changes when a
// ROM moves to another BIOS level or gets another BIOS.
enum class PlanModuleKind {
  kFullScreenLogo,
  kPrismSkin,
  kCadenzaSkin,
  kFurtherPicture,
  kEpaLogo,
  kBiosLevel
};

struct PlanModule {
  PlanModuleKind kind;
  uint32_t size;  // bytes the compressed module takes in the ROM, header and end byte included
};

// One ROM to be written.
struct RomWritePlan {
  int rom = 1;                      // 1 or 2
  bool beforeIntact = false;        // the current content is a BIOS image that would start (not damaged)
  bool afterIntact = false;         // the content to be written is one
  bool unchanged = false;           // written again byte for byte as it is
  std::vector<PlanModule> removed;  // in the current content, not in the new one
  std::vector<PlanModule> added;    // in the new content, not in the current one
  uint32_t freeBefore = 0;          // free compressed-code space, when intact
  uint32_t freeAfter = 0;
  std::string backupFile;           // the backup of its content from before; empty: none
  bool foreignBios = false;         // the new content's system BIOS is none that this board has held
  std::string foreignBiosIdentity;  // that BIOS as it states itself (ReadBiosIdentity); empty: unread
  std::string source;               // where the new content comes from, when the command says; empty: none
};

struct WritePlan {
  std::vector<RomWritePlan> roms;  // in the order they are written
  std::string backupFolder;        // full path of the backup folder; empty when unknown
  std::string reason;              // why a ROM only loses modules, as the command knows it; empty: none said
};

// The plan of one ROM from its current content and the content about to be written. Modules
// are matched byte for byte: one that is in both, unchanged, is neither removed nor added.
RomWritePlan PlanRomWrite(int rom, const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                          const std::string& backupFile);

// The module's name as the plan shows it ("full-screen logo", "Prism skin", ...).
const char* PlanModuleName(PlanModuleKind kind);

// The confirmation text: each ROM with what it loses and gains and its free space (one that
// stays as it is is not written), the plan's reason where a ROM only loses modules, a warning
// for a system BIOS the board has never held, where each ROM's backup is (or that it has
// none), and the closing question.
std::string FormatWritePlan(const WritePlan& plan);

#endif
