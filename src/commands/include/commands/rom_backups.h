// The backups of the ROMs: one file per distinct content in the backup folder beside the
// program, named after the BIOS, the ROM and when it was saved. Never replaced, never deleted.
#ifndef LUMORA_COMMANDS_ROM_BACKUPS_H
#define LUMORA_COMMANDS_ROM_BACKUPS_H

#include <cstdint>
#include <string>
#include <vector>

#include "commands/board.h"
#include "commands/command_host.h"

// "KV8-ProII_V1.3_071204_ROM1_20261220-231500.bin": the model, the version, the ROM and the
// time stamp, with blanks and characters a file name cannot hold as "_".
std::string BackupFileName(const std::string& model, const std::string& version, int rom,
                           const std::string& stamp);

// The first part of the names of this BIOS's backups of rom, up to and with its "_".
std::string BackupNamePrefix(const std::string& model, const std::string& version, int rom);

// Keeps content in folder (its path up to and with the separator): the name of the file among
// existing (names in folder) that holds exactly these bytes, else of a new file named with the
// time stamp now (a name taken gets a counter; no file is ever replaced). Empty when it cannot
// be saved.
std::string KeepBackup(const std::string& folder, const std::vector<uint8_t>& content, const std::string& model,
                       const std::string& version, int rom, const std::vector<std::string>& existing);

// Saves the content of each dumped ROM (RomRecordOf(rom).content) whose exact bytes no backup
// holds yet (two alike ROMs share one file), and records in its RomRecord the backup that holds it. A ROM
// that cannot be saved is told (the program goes on) and keeps an empty backup name.
void SaveRomBackups(CommandHost& host, Board& board, bool dualRom);

// The newest backup of this board's rom that the module tool passes and that is exactly
// romSize bytes (a backup saved for the other ROM counts when it runs the same BIOS level as
// rom's current content); false when there is none.
bool FindNewestSoundBackup(Board& board, int rom, uint32_t romSize, std::vector<uint8_t>& bytes,
                           std::string& name);

#endif
