#include "commands/rom_history.h"

#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "state/rom_records.h"

namespace {
constexpr char kWrittenWord[] = "written";
constexpr char kReadWord[] = "read";

std::string RomWord(int rom) { return "rom" + std::to_string(rom); }

// A backup's bare name: nothing that could lead out of the backup folder.
bool IsBareName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

// "rom1 written NAME": the entry for rom, or none when the line is not one.
std::optional<KnownContent> ParseEntry(const std::string& line, int rom) {
  const std::string prefix = RomWord(rom) + " ";
  if (line.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const size_t blank = line.find(' ', prefix.size());
  if (blank == std::string::npos) return std::nullopt;
  const std::string word = line.substr(prefix.size(), blank - prefix.size());
  KnownContent known;
  if (word == kWrittenWord)
    known.how = KnownBy::kWrittenAndReadBack;
  else if (word == kReadWord)
    known.how = KnownBy::kReadAtSoundStart;
  else
    return std::nullopt;
  known.backup = line.substr(blank + 1);
  if (!IsBareName(known.backup)) return std::nullopt;
  return known;
}
}  // namespace

std::optional<KnownContent> LastKnownContent(int rom) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(kRomHistoryFile, bytes)) return std::nullopt;
  std::optional<KnownContent> last;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;  // the text after the last line end was cut short: no entry
    std::string line(bytes.begin() + start, bytes.begin() + i);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::optional<KnownContent> entry = ParseEntry(line, rom)) last = entry;
    start = i + 1;
  }
  return last;
}

bool RecordKnownContent(int rom, KnownBy how, const std::string& backup) {
  if (!IsBareName(backup)) return false;
  const std::optional<KnownContent> last = LastKnownContent(rom);
  if (last && last->backup == backup) return true;  // the same content: the older entry says it
  const std::string word = how == KnownBy::kWrittenAndReadBack ? kWrittenWord : kReadWord;
  // The line end first ends a line that a power cut left unfinished.
  return AppendDurably(kRomHistoryFile, "\n" + RomWord(rom) + " " + word + " " + backup + "\n");
}
