#include "ui/ui_texts.h"

#include "state/rom_records.h"
#include "state/version.h"

std::string PictureSavedText(const std::string& path) { return "The picture is saved as " + path + "."; }

std::string AboutVersionText() { return std::string("Lumora version ") + kLumoraVersion; }

std::string BackupsText() {
  return "Backups of the BIOS ROMs, one file for each content Lumora has read, are kept in " +
         BackupFolderPath() + ". Lumora never replaces or deletes them.";
}

std::string BackupFolderFailedText() {
  return "The backup folder " + BackupFolderPath() + " could not be opened. Open it in the Explorer yourself.";
}
