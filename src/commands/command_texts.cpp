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

std::string RepairFirstText() {
  return "A ROM is damaged. Repair it first: right-click the window and choose \"Repair ROM...\".";
}

std::string WrittenAndVerifiedText(const std::string& written) {
  return written + (written.find(" and ") == std::string::npos ? " was" : " were") +
         " written and read back: the content is exactly as planned.";
}

std::string WriteFailedText(int rom, bool restored, bool otherRomWorks, const std::string& written) {
  std::string text = "Writing " + Rom(rom) + " failed: a block still differed after a second try.\n\n";
  if (!written.empty()) text += written + " was written and verified with the new content.\n";
  if (restored) {
    text += Rom(rom) +
            " is restored to how it was: its content from before this write was written back "
            "and verified.\n\nThe PC can be restarted safely. No restart is needed for this attempt.";
    return text;
  }
  text += Rom(rom) +
          " is damaged: even writing back its content from before this write failed.\n\n"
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
         " passes the check, and no other ROM of the same BIOS level does.\n\nDo not restart the PC "
         "from " +
         Rom(rom) + ". Restore a ROM image file of this board through Load Image.";
}

std::string RepairSourceQuestion(int rom, const std::string& source) {
  return Rom(rom) + " is damaged. Repair it from " + source + "?";
}

std::string RestoreRomQuestion(int rom, const std::string& fileName) {
  return "Write the ROM image " + fileName + " to " + Rom(rom) + "?";
}

std::string RomImageRefusedText(const std::string& fileName, const std::string& reason) {
  return "The ROM image " + fileName + " cannot be used: " + reason + ".";
}
