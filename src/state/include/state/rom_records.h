// What the program knows about each flash ROM beyond the work files: its content as read at
// start (or as last written and verified), its backup and whether it is damaged.
#ifndef LUMORA_STATE_ROM_RECORDS_H
#define LUMORA_STATE_ROM_RECORDS_H

#include <cstdint>
#include <string>
#include <vector>

// The folder beside the program that keeps one file per distinct ROM content ever read.
constexpr char kBackupFolder[] = "backup";

// The file beside the program that tells, across runs and power cuts, which backup holds what
// each ROM last held for certain.
constexpr char kRomHistoryFile[] = "rom_history.log";

struct RomRecord {
  std::vector<uint8_t> content;  // the ROM as it is now; empty when not read
  std::string backupFile;        // the backup's name in the backup folder; empty: none
  bool damaged = false;          // fails the module tool's check: it may not start the PC
  bool unreadable = false;       // could not be read after a failed write: its content is unknown
};

// ROM 1 and ROM 2.
RomRecord& RomRecordOf(int rom);

// Whether either ROM is damaged; could not be read.
bool AnyRomDamaged();
bool AnyRomUnreadable();

// The backup folder's full path with its trailing separator.
std::string BackupFolderPath();

// The relative path of a file in the backup folder.
std::string BackupFilePath(const std::string& name);

#endif
