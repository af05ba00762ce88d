#include "ui/backup_folder.h"

#include <string>

#include "platform/files.h"
#include "state/rom_records.h"
#include "ui/explorer.h"
#include "ui/message_box.h"

namespace {
std::string OpenFailedText() {
  return "The backup folder " + BackupFolderPath() +
         " could not be opened. Open it in the Explorer yourself.";
}
}  // namespace

void OpenBackupFolder(HWND window) {
  MakeFolder(kBackupFolder);
  const std::string argument = "\"" + BackupFolderPath() + "\"";
  if (!StartExplorer(argument.c_str())) ShowError(window, OpenFailedText().c_str());
}
