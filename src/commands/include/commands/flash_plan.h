// A write into the flash ROMs as a value: the bytes each ROM is to get, taken once, and the plan
// that shows them. Only the user's Yes to that plan makes a ConfirmedPlan, and the flash takes
// nothing else: what is written is what was shown, whatever happens to the files afterwards.
#ifndef LUMORA_COMMANDS_FLASH_PLAN_H
#define LUMORA_COMMANDS_FLASH_PLAN_H

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/board.h"
#include "commands/command_host.h"

// The images to write; a null one leaves that ROM alone. ROM 2 is written first.
struct RomImages {
  const std::vector<uint8_t>* rom1 = nullptr;
  const std::vector<uint8_t>* rom2 = nullptr;
  std::string reason;               // why a ROM only loses modules (the plan's "Why:"); empty: none said
  bool foreignBios = false;         // the images' system BIOS is none that this board has held
  std::string foreignBiosIdentity;  // that BIOS as the images state it; empty: unread
  std::string source;               // where the images come from, as the plan tells it; empty: none
};

// One ROM a plan writes.
struct PlannedRom {
  int rom;                     // 1 or 2
  std::vector<uint8_t> image;  // the ROM's size: the bytes the plan was worked out from
};

// What a write will do: the ROMs it changes, in the order they are written, and the plan as
// the user is shown it (a ROM that stays as it is is shown, not written).
struct FlashPlan {
  std::vector<PlannedRom> roms;
  std::string text;
};

// The plan of images (each holding romSize bytes at least, of which romSize are taken) against
// the ROMs' content as kept in their records. None when no ROM would change: that is told instead.
std::optional<FlashPlan> PlanFlash(CommandHost& host, const RomImages& images, uint32_t romSize);

// A plan the user has answered Yes. Only ConfirmPlan makes one.
class ConfirmedPlan {
 public:
  ConfirmedPlan(ConfirmedPlan&&) = default;
  ConfirmedPlan& operator=(ConfirmedPlan&&) = default;
  const std::vector<PlannedRom>& Roms() const { return plan_.roms; }
  const std::string& Text() const { return plan_.text; }

 private:
  explicit ConfirmedPlan(FlashPlan plan) : plan_(std::move(plan)) {}
  friend std::optional<ConfirmedPlan> ConfirmPlan(CommandHost& host, FlashPlan plan);
  FlashPlan plan_;
};

// Shows the plan's text for the user's answer: the confirmed plan on Yes, none on No.
std::optional<ConfirmedPlan> ConfirmPlan(CommandHost& host, FlashPlan plan);

// PlanFlash and, when some ROM would change, ConfirmPlan.
std::optional<ConfirmedPlan> ConfirmRomWrite(CommandHost& host, const RomImages& images, uint32_t romSize);

// The plan of the ROM image work files, each read once, whole: "~tt@323!.tmp" when dual ROM
// usable and "~tt@123!.tmp", against the ROMs as they are, with reason saying why a ROM only
// loses modules; confirmed as ConfirmRomWrite does. None for No, for no change, or after
// "Lumora runtime error!(001)" (ROM 2) or "(002)" (ROM 1) when an image cannot be read or holds
// less than the ROM's size.
std::optional<ConfirmedPlan> ConfirmFlashOfWorkImages(CommandHost& host, Board& board, const std::string& reason);

#endif
