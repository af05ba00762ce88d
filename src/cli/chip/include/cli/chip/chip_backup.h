// The backups of what lumora-rom reads from a chip: one file per content in the user's data
// folder ($XDG_DATA_HOME/lumora/backup, else ~/.local/share/lumora/backup), never replaced.
#ifndef LUMORA_CLI_CHIP_CHIP_BACKUP_H
#define LUMORA_CLI_CHIP_CHIP_BACKUP_H

#include <cstdint>
#include <string>
#include <vector>

// The backup folder's full path (without a trailing separator); empty with a reason when the
// environment names no data folder.
std::string ChipBackupFolder(std::string* error);

// Makes folder and every missing folder above it. False with a one-line reason.
bool MakeBackupFolder(const std::string& folder, std::string* error);

// Keeps content (read from the chip chipName) in the backup folder, made when missing. path
// gets the full path of the file that holds it (one kept before when the same bytes were read
// earlier; isNew tells). False with a one-line reason.
bool KeepChipBackup(const std::vector<uint8_t>& content, const std::string& chipName, std::string* path,
                    bool* isNew, std::string* error);

// The contents of size bytes among the backups kept of the chip chipName.
std::vector<std::vector<uint8_t>> ChipBackupsOf(const std::string& folder, const std::string& chipName, size_t size);

// Whether path (a file to be made) lies in folder or below it, links followed.
bool PathIsInside(const std::string& path, const std::string& folder);

#endif
