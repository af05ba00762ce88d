#include "commands/rom_restore.h"

#include <cctype>
#include <cstring>

#include "commands/bios_identity.h"
#include "commands/bios_level.h"
#include "commands/command_phase.h"
#include "commands/command_texts.h"
#include "commands/flash_roms.h"
#include "files/path_text.h"
#include "platform/files.h"
#include "platform/module_tool.h"
#include "state/program_directory.h"
#include "state/program_state.h"
#include "state/rom_records.h"
#include "state/work_files.h"

namespace {
constexpr char kRomImageExtension[] = ".bin";
// Where a chosen ROM image is checked: the tool's command line cannot name every path.
constexpr char kRomImageCheckCopy[] = "~tt@rom!.tmp";

bool Refuse(CommandHost& host, const char* fileName, const char* reason) {
  host.ShowMessage(RomImageRefusedText(fileName, reason).c_str(), MessageKind::kError);
  return false;
}

bool PassesCheck(CommandHost& host, const std::vector<uint8_t>& bytes) {
  if (!WriteWholeFile(kRomImageCheckCopy, bytes)) return false;
  bool passes;
  {
    const TopmostScope topmost(host);
    passes = ToolPassesImage(kRomImageCheckCopy);
  }
  RemoveFile(kRomImageCheckCopy);
  return passes;
}

bool FileRunsSameBios(const char* path, const std::vector<uint8_t>& image) {
  std::vector<uint8_t> held;
  return ReadWholeFile(path, held) && SameBiosLevel(image, held);
}

// Whether this board has held image's system BIOS: in a ROM, a backup or a level-2 image.
bool BoardHasHeldBios(const std::vector<uint8_t>& image) {
  for (int rom = 1; rom <= 2; ++rom)
    if (SameBiosLevel(image, RomRecordOf(rom).content)) return true;
  for (const std::string& name : ListFolderFiles(kBackupFolder))
    if (FileRunsSameBios(BackupFilePath(name).c_str(), image)) return true;
  for (const char* level2 : {ShippedFiles::kLevel2Image, ShippedFiles::kLevel2ImageNvidia})
    if (FileRunsSameBios(level2, image)) return true;
  return false;
}
}  // namespace

bool IsRomImageFileName(const char* fileName) {
  const size_t length = std::strlen(fileName), extension = std::strlen(kRomImageExtension);
  if (length < extension) return false;
  return files::SameIgnoringAsciiCase(fileName + length - extension, kRomImageExtension, extension);
}

bool LoadRomImageFile(CommandHost& host, Board& board, const char* path, const char* fileName,
                      LoadedRomImage* loaded) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return Refuse(host, fileName, kRomImageUnreadableReason);
  if (bytes.size() != board.chip.Size()) return Refuse(host, fileName, kRomImageSizeReason);
  SetProgramDirectory();  // the Open dialog may have moved the current directory
  if (!PassesCheck(host, bytes)) return Refuse(host, fileName, kRomImageCheckReason);
  loaded->fileName = fileName;
  loaded->bytes.swap(bytes);
  return true;
}

int RunRomRestore(CommandHost& host, Board& board, const LoadedRomImage& romImage) {
  const std::vector<uint8_t>& image = romImage.bytes;
  const char* name = romImage.fileName.c_str();
  RomImages images;
  if (!gBoardFeatures.dualRomUsable) {
    images.rom1 = &image;
  } else {
    if (host.AskBeforeWrite(RestoreRomQuestion(1, name).c_str())) images.rom1 = &image;
    if (host.AskBeforeWrite(RestoreRomQuestion(2, name).c_str())) images.rom2 = &image;
  }
  if (!images.rom1 && !images.rom2) {
    host.ShowMessage(kNoRomChosenText, MessageKind::kInformation);
    return 0;
  }
  images.foreignBios = !BoardHasHeldBios(image);
  if (images.foreignBios) images.foreignBiosIdentity = ReadBiosIdentity(image);
  const std::optional<ConfirmedPlan> plan = ConfirmRomWrite(host, images, board.chip.Size());
  if (!plan) return 0;
  if (images.foreignBios && !host.AskBeforeWrite(ForeignBiosQuestion(name, images.foreignBiosIdentity).c_str()))
    return 0;
  ShowPhase(host, kPhaseUpdatingSkin);
  return FlashRoms(host, board, *plan);
}
