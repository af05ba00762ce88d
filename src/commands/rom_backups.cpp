#include "commands/rom_backups.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "commands/backup_contents.h"
#include "commands/command_texts.h"
#include "platform/files.h"
#include "platform/module_tool.h"
#include "state/rom_records.h"

namespace {
constexpr int kModelSelector = 0;
constexpr int kVersionSelector = 1;
constexpr char kBackupExtension[] = ".bin";
constexpr int kBiosTextSize = 64;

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

// The ROMs part of a backup name: "ROM1", "ROM2", or "ROM1+2" for two alike ROMs saved at once.
std::string RomsPart(unsigned roms) {
  return roms == (kBackupOfRom1 | kBackupOfRom2) ? "ROM1+2" : roms == kBackupOfRom2 ? "ROM2" : "ROM1";
}

std::string NamePrefix(const std::string& model, const std::string& version) {
  return SafeForFileName(model) + "_" + SafeForFileName(version) + "_";
}

// A new backup file in folder (its path up to and with the separator) holding content, its name
// saying contents when that is given; empty when it cannot be saved.
std::string SaveNewBackup(const std::string& folder, const std::vector<uint8_t>& content, const std::string& model,
                          const std::string& version, unsigned roms, const std::string& contents) {
  const std::string stamp = LocalTimeStamp();
  // Two saves within one second (ROM contents that differ) must not meet: a counter follows.
  for (int attempt = 1; attempt <= 9; ++attempt) {
    const std::string name = BackupFileName(model, version, roms,
                                            attempt == 1 ? stamp : stamp + "-" + std::to_string(attempt), contents);
    const std::string path = folder + name;
    if (WriteNewFile(path.c_str(), content)) return name;
    if (!FileExists(path.c_str())) break;  // not taken: the folder refuses the write
  }
  return std::string();
}

// The backup among existing that already holds content as rom's.
std::string ExistingBackupOf(const std::vector<uint8_t>& content, const std::string& model,
                             const std::string& version, int rom, const std::vector<std::string>& existing) {
  for (const std::string& name : existing)
    if ((BackupRomsOf(name, model, version) & BackupRomBit(rom)) && HoldsBytes(BackupFilePath(name), content))
      return name;
  return std::string();
}
}  // namespace

std::string KeepBackup(const std::string& folder, const std::vector<uint8_t>& content, const std::string& model,
                       const std::string& version, int rom, const std::vector<std::string>& existing,
                       const std::string& contents) {
  for (const std::string& name : existing)
    if (HoldsBytes(folder + name, content)) return name;
  return SaveNewBackup(folder, content, model, version, BackupRomBit(rom), contents);
}

unsigned BackupRomBit(int rom) { return rom == 2 ? kBackupOfRom2 : kBackupOfRom1; }

std::string BackupFileName(const std::string& model, const std::string& version, unsigned roms,
                           const std::string& stamp, const std::string& contents) {
  return NamePrefix(model, version) + RomsPart(roms) + "_" + SafeForFileName(stamp) +
         (contents.empty() ? "" : "_" + contents) + kBackupExtension;
}

unsigned BackupRomsOf(const std::string& name, const std::string& model, const std::string& version) {
  const std::string prefix = NamePrefix(model, version);
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  for (unsigned roms : {kBackupOfRom1 | kBackupOfRom2, kBackupOfRom1, kBackupOfRom2}) {
    const std::string part = RomsPart(roms) + "_";
    if (name.compare(prefix.size(), part.size(), part) == 0) return roms;
  }
  return 0;
}

void SaveRomBackups(CommandHost& host, Board& board, bool dualRom) {
  const std::string model = BiosText(board, kModelSelector), version = BiosText(board, kVersionSelector);
  const bool folder = MakeFolder(kBackupFolder);
  const std::vector<std::string> existing = folder ? ListFolderFiles(kBackupFolder) : std::vector<std::string>();
  const int roms = dualRom ? 2 : 1;
  for (int rom = 1; rom <= roms; ++rom) {
    RomRecord& record = RomRecordOf(rom);
    record.backupFile = folder && !record.content.empty()
                            ? ExistingBackupOf(record.content, model, version, rom, existing)
                            : std::string();
  }
  RomRecord &rom1 = RomRecordOf(1), &rom2 = RomRecordOf(2);
  // Two alike ROMs that both need saving share one file whose name says both.
  const bool shared = roms == 2 && folder && !rom1.content.empty() && rom1.backupFile.empty() &&
                      rom2.backupFile.empty() && rom1.content == rom2.content;
  const std::string backupFolder = BackupFilePath("");
  if (shared)
    rom1.backupFile = rom2.backupFile = SaveNewBackup(backupFolder, rom1.content, model, version,
                                                      kBackupOfRom1 | kBackupOfRom2,
                                                      BackupContentsPart(rom1.content, model, version));
  for (int rom = 1; rom <= roms; ++rom) {
    RomRecord& record = RomRecordOf(rom);
    if (record.backupFile.empty() && folder && !record.content.empty() && !shared)
      record.backupFile = SaveNewBackup(backupFolder, record.content, model, version, BackupRomBit(rom),
                                        BackupContentsPart(record.content, model, version));
    if (record.backupFile.empty()) host.ShowMessage(BackupFailedText(rom).c_str(), MessageKind::kWarning);
  }
}

std::string KeepWrittenContent(Board& board, int rom, const std::vector<uint8_t>& content) {
  if (!MakeFolder(kBackupFolder)) return std::string();
  const std::string model = BiosText(board, kModelSelector), version = BiosText(board, kVersionSelector);
  return KeepBackup(BackupFilePath(""), content, model, version, rom, ListFolderFiles(kBackupFolder),
                    BackupContentsPart(content, model, version));
}

bool FindNewestSoundBackup(Board& board, int rom, uint32_t romSize, std::vector<uint8_t>& bytes,
                           std::string& name) {
  const std::string model = BiosText(board, kModelSelector), version = BiosText(board, kVersionSelector);
  const size_t stampAt = NamePrefix(model, version).size();
  // Only the ROM's own backups: another ROM's may run another BIOS level, and a damaged ROM's
  // content cannot tell which level it ran. Newest first by time stamp.
  std::vector<std::pair<std::string, std::string>> candidates;  // stamp, name
  for (const std::string& file : ListFolderFiles(kBackupFolder)) {
    const unsigned roms = BackupRomsOf(file, model, version);
    if (!(roms & BackupRomBit(rom))) continue;
    // The stamp ends at the contents part or the extension (older backups have no contents part).
    const std::string rest = file.substr(stampAt + RomsPart(roms).size() + 1);
    candidates.emplace_back(rest.substr(0, std::min(rest.find('_'), rest.rfind('.'))), file);
  }
  std::sort(candidates.rbegin(), candidates.rend());
  for (const auto& [stamp, file] : candidates) {
    const std::string path = BackupFilePath(file);
    if (!ReadWholeFile(path.c_str(), bytes) || bytes.size() != romSize) continue;
    if (!ToolPassesImage(path.c_str())) continue;
    name = file;
    return true;
  }
  bytes.clear();
  return false;
}
