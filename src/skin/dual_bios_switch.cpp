#include "skin/dual_bios_switch.h"

#include <initializer_list>

#include "state/program_directory.h"
#include "state/program_state.h"
#include "state/work_files.h"
#include "platform/hardware.h"
#include "platform/module_tool.h"
#include "platform/tool_switches.h"
#include "skin/command_phase.h"
#include "skin/image_edits.h"
#include "skin/level2_image.h"
#include "skin/switch_messages.h"
#include "ui/bastion_dialog.h"
#include "ui/message_box.h"

namespace {
// The flash writes the ROM's size and no more: a longer image would reach ROM 2 cut short.
bool HoldsExactlyTheRom(const char* imageFile) {
  HANDLE file = CreateFileA(imageFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  CloseHandle(file);
  return low != INVALID_FILE_SIZE && high == 0 && low == gBiosRom->GetSize();
}

int PrepareUpgrade(HWND window, ImageEdits& edits) {
  const char* source = Level2ImageFor(gPci->GetVendorID());
  if (!CopyFileA(source, WorkFiles::kRom2Image, FALSE) && !CopyFileA(source, WorkFiles::kRom2Image, FALSE)) {
    ShowError(window, kLevel2CopyMessage);
    return 0;
  }
  if (!HoldsExactlyTheRom(WorkFiles::kRom2Image)) edits.MarkFailed();
  // The full-screen logo stays.
  for (const char* release :
       {ToolSwitch::kReleasePrism, ToolSwitch::kReleaseFurther, ToolSwitch::kReleaseCadenza})
    edits.Run(WorkFiles::kRom1Image, release);
  return 1;
}

int PrepareRestore(HWND window) {
  if (CopyFileA(WorkFiles::kRom1Image, WorkFiles::kRom2Image, FALSE)) return 1;
  ShowError(window, kRestoreCopyMessage);
  return 0;
}
}  // namespace

int PrepareDualBiosSwitch(HWND window, ImageEdits& edits) {
  SetProgramDirectory();
  SetWindowTopmost(window, true);
  switch (gModeSwitchRequest) {
    case kSwitchUpgrade:
      return PrepareUpgrade(window, edits);
    case kSwitchRestore:
      return PrepareRestore(window);
  }
  return 0;
}

int RunDualBiosSwitch(HWND window) {
  ShowBastionModeDialog(window);
  if (gModeSwitchRequest == kSwitchNone) return 0;
  ShowPhase(window, gModeSwitchRequest == kSwitchUpgrade ? kPhaseUpgradingBastion : kPhaseRestoringBastion);
  return PrepareImagesForFlash(window, PrepareDualBiosSwitch);
}
