// The flash of the ROM image work files through the board library, as the window runs it, for
// the flash test and its benchmark.
#ifndef TESTS_ROM_FLASH_WITH_H
#define TESTS_ROM_FLASH_WITH_H

#include <windows.h>

#include <optional>

#include "commands/flash_plan.h"
#include "commands/flash_roms.h"
#include "ui/program_board.h"
#include "ui/window_host.h"

// The window as host, its write plan answered Yes unseen: what is looked at here is the flash.
class PlanAnsweredYes : public WindowHost {
 public:
  using WindowHost::WindowHost;
  bool ConfirmWrite(const char*) override { return true; }
};

// The work images' plan and its flash on chip, with the board library's identity and lines.
inline int FlashWith(HWND window, FlashChip& chip) {
  PlanAnsweredYes host(window);
  Board board = {ProgramBoard().identity, chip, ProgramBoard().lines};
  const std::optional<ConfirmedPlan> plan = ConfirmFlashOfWorkImages(host, board, "");
  return plan ? FlashRoms(host, board, *plan) : 0;
}

#endif
