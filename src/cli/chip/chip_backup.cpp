#include "cli/chip/chip_backup.h"

#include <cstdlib>
#include <string>

#include "cli/support/cli_paths.h"
#include "cli/support/system_bios.h"
#include "commands/rom_backups.h"
#include "platform/files.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {
constexpr char kLumoraBackup[] = "/lumora/backup";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Makes folder and every missing folder above it.
bool MakeFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (!IsFolder(part) && !MakeNewFolder(part) && !IsFolder(part)) return false;
    if (slash == std::string::npos) return true;
  }
}

// The stored name of the system BIOS module names the BIOS in the backup's name.
std::string BackupBiosName(const std::vector<uint8_t>& content) {
  const SystemBios bios = SystemBiosOf(content);
  return bios.found && !bios.name.empty() ? bios.name : "unknown";
}
}  // namespace

bool MakeBackupFolder(const std::string& folder, std::string* error) {
  if (MakeFolders(folder)) return true;
  *error = "cannot make the backup folder " + folder + "; check that it can be written";
  return false;
}

std::string ChipBackupFolder(std::string* error) {
  // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
  const std::string data = Environment("XDG_DATA_HOME");
  if (!data.empty() && data[0] == '/') return data + kLumoraBackup;
  const std::string home = Environment("HOME");
  if (!home.empty() && home[0] == '/') return home + "/.local/share" + kLumoraBackup;
  *error = "neither XDG_DATA_HOME nor HOME names a folder for the backup of the chip; set HOME";
  return std::string();
}

bool KeepChipBackup(const std::vector<uint8_t>& content, const std::string& chipName, std::string* path,
                    bool* isNew, std::string* error) {
  const std::string folder = ChipBackupFolder(error);
  if (folder.empty()) return false;
  if (!MakeFolders(folder)) {
    *error = "cannot make the backup folder " + folder + "; check that it can be written";
    return false;
  }
  const std::vector<std::string> existing = ListFolderFiles(folder.c_str());
  const std::string name = KeepBackup(folder + "/", content, chipName, BackupBiosName(content), 1, existing);
  if (name.empty()) {
    *error = "cannot save the backup of the chip in " + folder + "; check that it can be written";
    return false;
  }
  *isNew = true;
  for (const std::string& file : existing) *isNew = *isNew && file != name;
  *path = folder + "/" + name;
  return true;
}

std::vector<std::vector<uint8_t>> ChipBackupsOf(const std::string& folder, const std::string& chipName, size_t size) {
  // Backups are named after the chip first, then the BIOS (see KeepChipBackup).
  const std::string named = BackupFileName(chipName, "", kBackupOfRom1, "", "");
  const std::string prefix = named.substr(0, named.find("__") + 1);
  std::vector<std::vector<uint8_t>> contents;
  for (const std::string& name : ListFolderFiles(folder.c_str())) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::vector<uint8_t> bytes;
    if (ReadWholeFile((folder + "/" + name).c_str(), bytes) && bytes.size() == size) contents.push_back(bytes);
  }
  return contents;
}

namespace {

// The absolute form of an existing path, links followed where the system has them; empty when
// it does not exist.
std::string RealPath(const std::string& path) {
  char buffer[4096];
#ifdef _WIN32
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
  return length > 0 && length < sizeof buffer && GetFileAttributesA(buffer) != INVALID_FILE_ATTRIBUTES ? buffer : "";
#else
  return realpath(path.c_str(), buffer) ? buffer : "";
#endif
}

// The same for a file that may not exist yet: its folder resolved, its name as given.
std::string ResolvedPath(const std::string& path) {
  const std::string real = RealPath(path);
  if (!real.empty()) return real;
  const size_t slash = path.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string resolved = RealPath(folder);
  if (resolved.empty()) return "";
  return resolved + "/" + (slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

bool PathIsInside(const std::string& path, const std::string& folder) {
  const std::string inner = ResolvedPath(path), outer = RealPath(folder);
  if (inner.empty() || outer.empty()) return false;
  const std::string prefix = outer.back() == '/' || outer.back() == '\\' ? outer : outer + "/";
  return inner.compare(0, prefix.size(), prefix) == 0;
}
