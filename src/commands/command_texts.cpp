#include "commands/command_texts.h"

#include "state/rom_records.h"

namespace {
std::string Rom(int rom) { return "ROM " + std::to_string(rom); }
}  // namespace

std::string BackupFailedText(int rom) {
  return "The backup of " + Rom(rom) + " could not be saved in " + BackupFolderPath() +
         ".\n\nLumora still works, but there is no copy of " + Rom(rom) +
         " as it is now. Make sure the folder can be written before you update.";
}

std::string DamagedAtStartText(int rom) {
  return Rom(rom) +
         " is damaged: its BIOS image fails the check, so it may not start the PC.\n\n"
         "Lumora will not update it until it is repaired. Right-click the window and choose "
         "\"Repair ROM...\".";
}

std::string RomUnreadableAtStartText(int rom) {
  return Rom(rom) +
         " could not be read: the board did not deliver its content, so Lumora knows nothing of it and "
         "changes nothing.\n\nStart Lumora again; if " +
         Rom(rom) + " still cannot be read, do not update the BIOS on this PC with Lumora.";
}

std::string RomUnreadableAfterWriteText(int rom, const std::string& written, bool otherRomWorks) {
  std::string text = "Writing " + Rom(rom) + " failed, and " + Rom(rom) +
                     " could not be read afterwards, so what it holds now is not known.\n\n";
  if (!written.empty()) text += written + " was written and verified with the new content.\n";
  text +=
      "Do not restart the PC yet. Close Lumora and start it again: it reads the ROMs anew and tells "
      "whether " +
      Rom(rom) + " is sound.";
  if (otherRomWorks)
    text += " The other ROM still holds a working BIOS: the board can still start from the other ROM.";
  return text;
}

std::string RomUnreadableFirstText() {
  return "A ROM could not be read after a failed write. Close Lumora and start it again before the next "
         "change.";
}

std::string RepairFirstText() {
  return "A ROM is damaged. Repair it first: right-click the window and choose \"Repair ROM...\".";
}

std::string WrittenAndVerifiedText(const std::string& written) {
  return written + (written.find(" and ") == std::string::npos ? " was" : " were") +
         " written and read back: the content is exactly as planned.";
}

std::string WriteFailedText(int rom, bool restored, bool passes, bool otherRomWorks,
                            const std::string& written) {
  std::string text = "Writing " + Rom(rom) + " failed: a block still differed after a second try.\n\n";
  if (!written.empty()) text += written + " was written and verified with the new content.\n";
  if (restored && passes) {
    text += Rom(rom) +
            " is restored to how it was: its content from before this write was written back, read "
            "back and passes the check.\n\nThe PC can be restarted safely. No restart is needed for "
            "this attempt.";
    return text;
  }
  if (restored)
    text += Rom(rom) +
            " holds its content from before this write again, but that content fails the check: "
            "it may not start the PC.\n\n";
  else if (passes)
    text += "Writing back " + Rom(rom) +
            "'s content from before this write failed too. What it now holds passes the check, but "
            "it is neither its old nor its new content.\n\n";
  else
    text += Rom(rom) +
            " is damaged: even writing back its content from before this write failed, and what it "
            "now holds fails the check.\n\n";
  text +=
      "Do not restart the PC yet. Keep Lumora open and try \"Repair ROM...\" from the window's "
      "right-click menu.";
  if (otherRomWorks)
    text += " The other ROM still holds a working BIOS: if " + Rom(rom) +
            " cannot be repaired, the board can still start from the other ROM.";
  return text;
}

std::string NothingToRepairText() { return "No ROM is damaged: there is nothing to repair."; }

std::string NoRepairSourceText(int rom) {
  return "There is nothing to repair " + Rom(rom) + " from: no backup of it in " + BackupFolderPath() +
         " passes the check. Which BIOS " + Rom(rom) +
         " ran is known only from its backups, so Lumora does not guess it.\n\nDo not restart the PC "
         "from " +
         Rom(rom) +
         ". If you know which BIOS it ran, restore that image: right-click the window and "
         "choose \"Restore from backup...\".";
}

std::string NothingToWriteText() {
  return "Nothing was written: every ROM already holds exactly this content.";
}

std::string SpaceNotMeasuredAgainText() {
  return "Lumora could not measure the ROMs' free space again after the failed write, so the figures "
         "shown may be out of date.\n\nClose Lumora and start it again before the next update.";
}

std::string ForeignBiosQuestion(const std::string& fileName, const std::string& identity) {
  const std::string held = "it is in none of its ROMs, its backups or its level-2 images";
  const std::string runs = identity.empty() ? " runs a system BIOS that this board has never held: " + held +
                                                  "; its model and version could not be read."
                                            : " runs the system BIOS \"" + identity +
                                                  "\", which this board has never held: " + held + ".";
  return "The ROM image " + fileName + runs +
         " It may be another board's BIOS and may not start this PC.\n\nWrite it anyway?";
}

std::string RepairSourceQuestion(int rom, const std::string& source) {
  return Rom(rom) + " is damaged. Repair it from " + source + "?";
}

std::string KnownContentSource(bool written, const std::string& backup) {
  return "its backup " + backup +
         (written ? ", what it held when Lumora last wrote it and read it back alike"
                  : ", what it held at the last start where it passed the check");
}

std::string NewestBackupSource(const std::string& backup) {
  return "its newest backup " + backup + " (Lumora has no record of what it held last)";
}

std::string KnownContentNotRecordedText(int rom) {
  return "Lumora could not record which backup holds what " + Rom(rom) + " holds now (" + kRomHistoryFile +
         " beside the program and the backup folder " + BackupFolderPath() + " must be writable). If " + Rom(rom) +
         " is ever damaged, \"Repair ROM...\" can then offer only its newest backup: make sure it is the content "
         "you want before you write it.";
}

namespace {
std::string LevelAsRead(int other, int level) {
  return level == 0
             ? "its BIOS level could not be read"
             : "BIOS level " + std::to_string(level) + ", as read from " + Rom(other) + "'s sound content";
}
}  // namespace

std::string RepairFromOtherRomQuestion(int rom, int other, int level) {
  return Rom(rom) + " is damaged, and no backup of it passes the check, so which BIOS it ran is not known. " +
         Rom(rom) + " can be repaired from " + Rom(other) + ": it will then hold exactly what " + Rom(other) +
         " holds now (" + LevelAsRead(other, level) + ").\n\nRepair " + Rom(rom) + " from " + Rom(other) +
         "?";
}

std::string OtherRomSourceNote(int other, int level) {
  return "What " + Rom(other) + " holds now, written whole (" + LevelAsRead(other, level) +
         "); no backup of this ROM passes the check.";
}

std::string RestoreRomQuestion(int rom, const std::string& fileName) {
  return "Write the ROM image " + fileName + " to " + Rom(rom) + "?";
}

std::string RomImageRefusedText(const std::string& fileName, const std::string& reason) {
  return "The ROM image " + fileName + " cannot be used: " + reason + ".";
}
