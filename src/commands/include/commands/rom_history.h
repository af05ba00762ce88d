// What each ROM last held for certain, kept in kRomHistoryFile beside the program: a repair puts
// back that content, not merely the newest backup by time, which after a restore to older
// content is not what the ROM held. Each entry names the backup holding the content; the file
// only grows, each entry flushed to the disk before the program goes on.
#ifndef LUMORA_COMMANDS_ROM_HISTORY_H
#define LUMORA_COMMANDS_ROM_HISTORY_H

#include <optional>
#include <string>

enum class KnownBy {
  kWrittenAndReadBack,  // Lumora wrote it and read the whole ROM back alike
  kReadAtSoundStart,    // read at a start where the ROM passed the check
};

struct KnownContent {
  KnownBy how;
  std::string backup;  // its name in the backup folder
};

// Records that rom (1 or 2) holds what backup holds, known as how. An entry that names the
// backup rom's last entry names is not repeated. False when it could not be written to the disk.
bool RecordKnownContent(int rom, KnownBy how, const std::string& backup);

// rom's last whole entry; none without one. An entry cut short by a power cut is no entry.
std::optional<KnownContent> LastKnownContent(int rom);

#endif
