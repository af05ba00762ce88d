// The backups of the ROMs: one file per distinct content in the backup folder beside the
// program, named after the BIOS, the ROM, when it was saved and what it holds. Never replaced,
// never deleted.
#ifndef LUMORA_COMMANDS_ROM_BACKUPS_H
#define LUMORA_COMMANDS_ROM_BACKUPS_H

#include <cstdint>
#include <string>
#include <vector>

#include "commands/board.h"
#include "commands/command_host.h"

// Which ROMs a backup holds, as its name says; two alike ROMs saved at one start share a file.
constexpr unsigned kBackupOfRom1 = 1;
constexpr unsigned kBackupOfRom2 = 2;
unsigned BackupRomBit(int rom);

// "KV8-ProII_V1.3_071204_ROM1_20261220-231500_EPA-1F2E+Logo-00A1.bin": the model, the version,
// the ROMs ("ROM1", "ROM2" or "ROM1+2"), the time stamp and what it holds (BackupContentsPart;
// left out when empty, as in the names of older backups), with blanks and characters a file name
// cannot hold as "_".
std::string BackupFileName(const std::string& model, const std::string& version, unsigned roms,
                           const std::string& stamp, const std::string& contents);

// The ROMs (kBackupOfRom1 | kBackupOfRom2) a backup of this model and version holds, by its
// name; 0 for any other file.
unsigned BackupRomsOf(const std::string& name, const std::string& model, const std::string& version);

// Keeps content in folder (its path up to and with the separator): the name of the file among
// existing (names in folder) that holds exactly these bytes, else of a new file named as rom's
// backup with the time stamp now and contents (BackupContentsPart; empty: not said) (a name taken
// gets a counter; no file is ever replaced). Empty when it cannot be saved.
std::string KeepBackup(const std::string& folder, const std::vector<uint8_t>& content, const std::string& model,
                       const std::string& version, int rom, const std::vector<std::string>& existing,
                       const std::string& contents = std::string());

// Saves the content of each dumped ROM (RomRecordOf(rom).content) that no backup holds yet as
// that ROM's (two alike ROMs saved at once share one file named for both), and records in its
// RomRecord the backup that holds it. A ROM that cannot be saved is told (the program goes on)
// and keeps an empty backup name.
void SaveRomBackups(CommandHost& host, Board& board, bool dualRom);

// Keeps content, which rom now holds as read back after a write, as a backup (KeepBackup, named
// after the board's BIOS as the library now tells it): its name, empty when it cannot be saved.
std::string KeepWrittenContent(Board& board, int rom, const std::vector<uint8_t>& content);

// The newest backup saved as this board's rom that the module tool passes and that is exactly
// romSize bytes; false when there is none.
bool FindNewestSoundBackup(Board& board, int rom, uint32_t romSize, std::vector<uint8_t>& bytes,
                           std::string& name);

#endif
