#include "ui/load_image.h"

#include <commdlg.h>

#include <cstring>
#include <string>
#include <utility>

#include "commands/picture_intake.h"
#include "commands/rom_restore.h"
#include "files/path_text.h"
#include "lzh/fatal_error.h"
#include "platform/files.h"
#include "skin/picture_measure.h"
#include "state/loaded_file.h"
#include "state/process.h"
#include "state/program_directory.h"
#include "state/program_state.h"
#include "state/rom_records.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/picture_preview.h"
#include "ui/preview_layout.h"
#include "ui/program_board.h"
#include "ui/repaint.h"
#include "ui/ui_texts.h"
#include "ui/window_host.h"

namespace {
// The file name starts empty: a "*.gif" there would hide the other files that the chosen
// filter shows.
constexpr char kOpenPreset[] = "";
constexpr DWORD kPictureFilter = 4;  // "All pictures"
constexpr DWORD kRomImageFilter = 5;
constexpr char kRomImagePreset[] = "*.bin";

// The Open dialog's choice, a full path; false when cancelled or failing. The dialog, titled
// title, opens with filter (1-based) chosen, in folder when it is given.
bool ChooseFile(HWND window, const char* title, char (&path)[kMaxPathText], DWORD filter, const char* preset,
                const char* folder = nullptr) {
  const FileDialogFunction getOpenFileName = FileDialog("GetOpenFileNameA");
  if (!getOpenFileName) return false;
  std::strcpy(path, preset);
  OPENFILENAMEA dialog = {};
  // The size that Windows 98 accepts as well as XP.
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = window;
  dialog.hInstance = gInstance;
  dialog.lpstrFilter = kOpenFilter;
  dialog.nFilterIndex = filter;
  dialog.lpstrInitialDir = folder;
  dialog.lpstrFile = path;
  dialog.nMaxFile = kMaxPathText;
  dialog.lpstrTitle = title;
  dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  return getOpenFileName(&dialog) != 0;
}

bool Refuse(HWND window) {
  ShowError(window, kLoadFailedMessage);
  return false;
}
}  // namespace

bool MeasureSkinImage(HWND window, const char* path, std::vector<uint8_t> bytes, bool fullScreen) {
  // The archive is a work file like the others: in the program directory, never in the
  // picture's folder (which may be read-only), and never an earlier run's file measured anew.
  SetProgramDirectory();
  std::string fault;
  const uint32_t size = std::strlen(path) < kMaxPathText ? MeasurePictureArchive(path, bytes, fault) : 0;
  if (!fault.empty()) lzh::FatalError(fault.c_str());
  if (size == 0) return Refuse(window);

  LoadedPicture picture = {};
  std::strcpy(picture.path, path);
  std::strcpy(picture.fileName, files::PathTail(path));
  picture.compressedSize = size;
  picture.fullScreen = fullScreen;
  picture.bytes = std::move(bytes);
  gLoadedFile = LoadedFile::Of(std::move(picture));  // the picture takes a ROM image's place
  RequestRepaint(window);
  return true;
}

bool MeasureSkinImage(HWND window, const char* path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return Refuse(window);
  return MeasureSkinImage(window, path, std::move(bytes), false);
}

namespace {
// A ROM image file in place of a picture: taken only whole and sound.
bool TakeRomImage(HWND window, const char* path) {
  WindowHost host(window);
  LoadedRomImage image;
  if (!LoadRomImageFile(host, ProgramBoard(), path, files::PathTail(path), &image)) return false;
  gLoadedFile = LoadedFile::Of(std::move(image));  // the ROM image takes the picture's place
  RequestRepaint(window);
  return true;
}

// Any picture: judged, prepared when the user wants it, measured and shown in the preview.
bool LoadChosenFile(HWND window, const char* path) {
  if (IsRomImageFileName(path)) return TakeRomImage(window, path);
  WindowHost host(window);
  PictureIntake intake = TakeInPicture(host, path, OfferedRooms(gBoardFeatures, gSpaceTable));
  if (!intake.take ||
      !MeasureSkinImage(window, intake.path.c_str(), std::move(intake.bytes), intake.fullScreen))
    return false;
  ShowLoadedPicture(window);
  return true;
}
}  // namespace

bool LoadSkinImage(HWND window) {
  char path[kMaxPathText];
  if (!ChooseFile(window, kOpenTitle, path, kPictureFilter, kOpenPreset)) return false;
  return LoadChosenFile(window, path);
}

bool LoadRomImageFromBackups(HWND window) {
  MakeFolder(kBackupFolder);
  const std::string folder = BackupFolderPath();
  char path[kMaxPathText];
  if (!ChooseFile(window, kRestoreOpenTitle, path, kRomImageFilter, kRomImagePreset, folder.c_str())) return false;
  return LoadChosenFile(window, path);
}
