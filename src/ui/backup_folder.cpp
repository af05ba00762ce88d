#include "ui/backup_folder.h"

#include <string>

#include "platform/files.h"
#include "state/rom_records.h"
#include "ui/explorer.h"
#include "ui/message_box.h"
#include "ui/ui_texts.h"

void OpenBackupFolder(HWND window) {
  MakeFolder(kBackupFolder);
  const std::string argument = "\"" + BackupFolderPath() + "\"";
  if (!StartExplorer(argument.c_str())) ShowError(window, BackupFolderFailedText().c_str());
}
