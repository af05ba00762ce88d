#include "ui/context_menu.h"

#include "commands/rom_repair.h"
#include "state/program_directory.h"
#include "state/program_state.h"
#include "state/rom_records.h"
#include "ui/backup_folder.h"
#include "ui/input_guard.h"
#include "ui/load_image.h"
#include "ui/picture_preview.h"
#include "ui/program_board.h"
#include "ui/rom_pictures_dialog.h"
#include "ui/window_host.h"

namespace {
enum : UINT { kRestoreFromBackup = 1, kRepairRom, kOpenBackupFolder, kShowLoadedPicture, kPicturesInRom };

void RestoreFromBackup(HWND window) { LoadRomImageFromBackups(window); }

void RepairRom(HWND window) {
  WindowHost host(window);
  RunRepairRom(host, ProgramBoard());
}

bool RomDamaged() { return AnyRomDamaged(); }

bool PictureLoaded() { return gLoadedPicture.compressedSize != 0; }
}  // namespace

const ContextMenuRow kContextMenuRows[] = {
    {kRestoreFromBackup, "Restore from backup...", nullptr, RestoreFromBackup},
    {kRepairRom, "Repair ROM...", RomDamaged, RepairRom},
    {kOpenBackupFolder, "Open backup folder", nullptr, OpenBackupFolder},
    {kShowLoadedPicture, "Show loaded picture...", PictureLoaded, ShowLoadedPicture},
    {kPicturesInRom, "Pictures in ROM...", nullptr, ShowRomPictures},
};
const int kContextMenuRowCount = sizeof kContextMenuRows / sizeof kContextMenuRows[0];

void ShowContextMenu(HWND window, POINT screen) {
  if (IsBusy() || gUiPhase != kPhaseReady) return;
  if (screen.x == -1 && screen.y == -1) {
    RECT area;
    GetWindowRect(window, &area);
    screen = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  }
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const ContextMenuRow& row : kContextMenuRows)
    if (!row.shown || row.shown()) AppendMenuA(menu, MF_STRING, row.id, row.text);
  // The window must be in front for the menu to close when the user clicks elsewhere.
  SetForegroundWindow(window);
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                       screen.x, screen.y, 0, window, nullptr));
  DestroyMenu(menu);
  const BusyScope busy;
  SetProgramDirectory();  // an Open dialog of an earlier command may have moved the current directory
  for (const ContextMenuRow& row : kContextMenuRows)
    if (row.id == chosen) row.run(window);
}
