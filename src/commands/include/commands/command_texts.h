// What the backups, the write plan, the verified write, the damage check, the repair and the
// restore tell the user: our own texts, each written once here.
#ifndef LUMORA_COMMANDS_COMMAND_TEXTS_H
#define LUMORA_COMMANDS_COMMAND_TEXTS_H

#include <string>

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
