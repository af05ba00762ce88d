#include "commands/rom_backups.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "commands/bios_level.h"
#include "commands/command_texts.h"
#include "platform/files.h"
#include "platform/module_tool.h"
#include "state/rom_records.h"

namespace {
constexpr int kModelSelector = 0;
constexpr int kVersionSelector = 1;
constexpr char kBackupExtension[] = ".bin";
constexpr int kBiosTextSize = 64;

std::string SafeForFileName(const std::string& text) {
  std::string safe;
  for (char c : text)
    safe += (c <= ' ' || std::strchr("\\/:*?\"<>|", c) || static_cast<unsigned char>(c) > 0x7E) ? '_' : c;
  return safe;
}

std::string BiosText(Board& board, int selector) {
  char text[kBiosTextSize] = {};
  if (!board.identity.BiosText(selector, text, sizeof text)) return "unknown";
  return text;
}

bool HoldsBytes(const std::string& path, const std::vector<uint8_t>& content) {
  uint64_t size = 0;
  if (!FileSizeOf(path.c_str(), &size) || size != content.size()) return false;
  std::vector<uint8_t> bytes;
  return ReadWholeFile(path.c_str(), bytes) && bytes == content;
}
}  // namespace

std::string KeepBackup(const std::string& folder, const std::vector<uint8_t>& content, const std::string& model,
                       const std::string& version, int rom, const std::vector<std::string>& existing) {
  for (const std::string& name : existing)
    if (HoldsBytes(folder + name, content)) return name;
  const std::string stamp = LocalTimeStamp();
  // Two saves within one second (ROM contents that differ) must not meet: a counter follows.
  for (int attempt = 1; attempt <= 9; ++attempt) {
    const std::string name =
        BackupFileName(model, version, rom, attempt == 1 ? stamp : stamp + "-" + std::to_string(attempt));
    const std::string path = folder + name;
    if (WriteNewFile(path.c_str(), content)) return name;
    if (!FileExists(path.c_str())) break;  // not taken: the folder refuses the write
  }
  return std::string();
}

std::string BackupNamePrefix(const std::string& model, const std::string& version, int rom) {
  return SafeForFileName(model) + "_" + SafeForFileName(version) + "_ROM" + std::to_string(rom) + "_";
}

std::string BackupFileName(const std::string& model, const std::string& version, int rom,
                           const std::string& stamp) {
  return BackupNamePrefix(model, version, rom) + SafeForFileName(stamp) + kBackupExtension;
}

void SaveRomBackups(CommandHost& host, Board& board, bool dualRom) {
  const std::string model = BiosText(board, kModelSelector), version = BiosText(board, kVersionSelector);
  const bool folder = MakeFolder(kBackupFolder);
  std::vector<std::string> existing = folder ? ListFolderFiles(kBackupFolder) : std::vector<std::string>();
  for (int rom = 1; rom <= (dualRom ? 2 : 1); ++rom) {
    RomRecord& record = RomRecordOf(rom);
    record.backupFile = folder && !record.content.empty()
                            ? KeepBackup(BackupFilePath(""), record.content, model, version, rom, existing)
                            : std::string();
    if (record.backupFile.empty())
      host.ShowMessage(BackupFailedText(rom).c_str(), MessageKind::kWarning);
    else
      existing.push_back(record.backupFile);  // two ROMs alike share one file
  }
}

bool FindNewestSoundBackup(Board& board, int rom, uint32_t romSize, std::vector<uint8_t>& bytes,
                           std::string& name) {
  const std::string model = BiosText(board, kModelSelector), version = BiosText(board, kVersionSelector);
  const std::string own = BackupNamePrefix(model, version, rom),
                    other = BackupNamePrefix(model, version, 3 - rom);
  // The ROM's own backups first, then those of the other ROM (two alike ROMs share the file
  // named after the first), each newest first by time stamp.
  std::vector<std::tuple<bool, std::string, std::string>> candidates;  // own, stamp, name
  for (const std::string& file : ListFolderFiles(kBackupFolder))
    for (const std::string* prefix : {&own, &other})
      if (file.compare(0, prefix->size(), *prefix) == 0)
        candidates.emplace_back(prefix == &own, file.substr(prefix->size()), file);
  std::sort(candidates.rbegin(), candidates.rend());
  const std::vector<uint8_t>& damaged = RomRecordOf(rom).content;
  for (const auto& [ownRom, stamp, file] : candidates) {
    const std::string path = BackupFilePath(file);
    if (!ReadWholeFile(path.c_str(), bytes) || bytes.size() != romSize) continue;
    if (!ownRom && !SameBiosLevel(damaged, bytes)) continue;
    if (!ToolPassesImage(path.c_str())) continue;
    name = file;
    return true;
  }
  bytes.clear();
  return false;
}
