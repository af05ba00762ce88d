#include "state/rom_records.h"

#include "state/program_directory.h"

namespace {
RomRecord gRoms[2];

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif
}  // namespace

RomRecord& RomRecordOf(int rom) { return gRoms[rom == 2 ? 1 : 0]; }

bool AnyRomDamaged() { return gRoms[0].damaged || gRoms[1].damaged; }

bool AnyRomUnreadable() { return gRoms[0].unreadable || gRoms[1].unreadable; }

std::string BackupFolderPath() { return ProgramDirectoryPath() + kBackupFolder + kSeparator; }

std::string BackupFilePath(const std::string& name) { return std::string(kBackupFolder) + kSeparator + name; }
