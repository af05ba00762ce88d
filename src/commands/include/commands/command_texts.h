// What the commands tell the user, each written once here: first the program's own messages,
// whose spelling is kept as it is, then the texts of the backups, the write plan, the verified
// write, the damage check, the repair and the restore.
#ifndef LUMORA_COMMANDS_COMMAND_TEXTS_H
#define LUMORA_COMMANDS_COMMAND_TEXTS_H

#include <string>

// Start-up: the tool copy, the dumps and the analysis.
constexpr char kToolCopyFailedMessage[] = "Lumora runtime error!(014)";
constexpr char kRom2NotLiveMessage[] = "Lumora runtime error!(005)";
constexpr char kRom1NotLiveAgainMessage[] = "Lumora runtime error!(006)";
constexpr char kBoardNameMessage[] = "Get motherboard information failed!(001)";
constexpr char kRom1ProbeMessage[] = "Get motherboard information failed!(002)";
constexpr char kRom2ProbeMessage[] = "Get motherboard information failed!(003)";
constexpr char kRom1DumpMessage[] =
    "Lumora cannot write the copy of the first BIOS ROM into its folder.\nPlease make sure that the "
    "folder is not read-only and the disk is not full, then start Lumora again.";
constexpr char kRom2DumpMessage[] =
    "Lumora cannot write the copy of the second BIOS ROM into its folder.\nPlease make sure that the "
    "folder is not read-only and the disk is not full, then start Lumora again.";

// The skin update.
constexpr char kNoPictureMessage[] = "Image file not found, please load image first!";
constexpr char kNotFullScreenQuestion[] =
    "This image is not 640x480, some part of image may cause damage, are you sure to update the "
    "PrismBIOS skin?";
constexpr char kCentreQuestion[] = "Center the picture on Screen?";

// The dual-BIOS switch.
constexpr char kNoSecondRomMessage[] =
    "This board has no second BIOS ROM that Lumora can switch!\nThe Bastion BIOS mode can only be "
    "changed on boards with two BIOS ROMs of 512 KB or more. Nothing has been changed.";
constexpr char kLevel2CopyMessage[] = "Lumora runtime error!(003)";   // level-2 image not copied
constexpr char kRestoreCopyMessage[] = "Lumora runtime error!(004)";  // ROM 1 image not copied

// An edit or the check before a flash failed.
constexpr char kImageCheckMessage[] = "Lumora runtime error!(010)";

// The flash.
constexpr char kRom2ImageMessage[] = "Lumora runtime error!(001)";  // ROM 2 image unusable
constexpr char kRom1ImageMessage[] = "Lumora runtime error!(002)";  // ROM 1 image unusable
constexpr char kRom2NotLiveForFlashMessage[] = "Lumora runtime error!(007)";
constexpr char kRom1NotLiveAfterRom2Message[] = "Lumora runtime error!(008)";
constexpr char kFlashVerifyMessage[] = "Lumora runtime error!(009)";  // read-back differs
constexpr char kRom1NotLiveForFlashMessage[] = "Lumora runtime error!(015)";

// A ROM whose backup could not be saved at start.
std::string BackupFailedText(int rom);

// A ROM that fails the module tool's check at start.
std::string DamagedAtStartText(int rom);

// An update or switch refused while a ROM is damaged.
std::string RepairFirstText();

// A ROM that the board did not deliver: never told as damage, and no repair is offered for it.
std::string RomUnreadableAtStartText(int rom);
std::string RomUnreadableAfterWriteText(int rom, const std::string& written, bool otherRomWorks);
// An update or switch refused while a ROM could not be read after a failed write.
std::string RomUnreadableFirstText();

// The result of a write: which ROMs hold what. written lists the ROMs written and verified in
// order ("ROM 2 and ROM 1").
std::string WrittenAndVerifiedText(const std::string& written);

// A ROM whose write failed even after its retry; restored tells whether its content from
// before the write was written back and read back, passes whether what it now holds passes the
// module tool's check; otherRomWorks that the other ROM (on a dual-ROM board) holds a BIOS
// that passes the check. written lists the ROMs written before it.
std::string WriteFailedText(int rom, bool restored, bool passes, bool otherRomWorks,
                            const std::string& written);

// Repair and restore.
std::string NothingToRepairText();
std::string NoRepairSourceText(int rom);
std::string RepairSourceQuestion(int rom, const std::string& source);
// The source a repair question names: the backup of what the ROM last held for certain (written
// and read back, else read at a start where it passed the check), or, without a record of that,
// its newest backup by time.
std::string KnownContentSource(bool written, const std::string& backup);
std::string NewestBackupSource(const std::string& backup);
// What a ROM now holds could not be recorded (as a backup and in the ROM history).
std::string KnownContentNotRecordedText(int rom);
// A damaged ROM without a sound backup of its own, repaired from the other ROM: what is written
// and which BIOS level it runs, as read from the other ROM (level 0: unread).
std::string RepairFromOtherRomQuestion(int rom, int other, int level);
std::string OtherRomSourceNote(int other, int level);
std::string RestoreRomQuestion(int rom, const std::string& fileName);
std::string RomImageRefusedText(const std::string& fileName, const std::string& reason);
constexpr char kRomImageSizeReason[] = "it is not exactly the size of this board's ROM";
constexpr char kRomImageCheckReason[] =
    "it is not a BIOS image that would start (the module tool's check fails)";
constexpr char kRomImageUnreadableReason[] = "it cannot be read";
constexpr char kNoRomChosenText[] = "No ROM was chosen, so nothing is written.";

// A write whose every ROM already holds its image: nothing is erased or written.
std::string NothingToWriteText();

// After a failed write the free space could not be measured again.
std::string SpaceNotMeasuredAgainText();

// A restore image whose system BIOS this board has never held: the second question, naming
// that BIOS as the image states it (identity; empty: it could not be read, which is said).
std::string ForeignBiosQuestion(const std::string& fileName, const std::string& identity);

// Why the write plan shows a ROM losing modules and gaining none.
constexpr char kPrismOrLogoReason[] =
    "A Prism skin and a full-screen logo exclude each other: putting in either one releases both, "
    "and the further picture, from both ROMs.";
constexpr char kCadenzaReason[] = "Putting in a Cadenza skin releases every old Cadenza skin from both ROMs.";
constexpr char kUpgradeReason[] =
    "The switch to Bastion BIOS II technology releases the Prism skin, the Cadenza skin and the further "
    "picture from ROM 1.";

#endif
