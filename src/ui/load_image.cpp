#include "ui/load_image.h"

#include <commdlg.h>

#include <cstring>

#include "state/process.h"
#include "state/program_directory.h"
#include "state/program_state.h"
#include "state/work_files.h"
#include "lzh/archive_writer.h"
#include "ui/message_box.h"
#include "ui/repaint.h"

namespace {
constexpr char kLoadFailedMessage[] = "Load Skin Image failed!";
constexpr char kOpenTitle[] = "Load Skin Image";
// Both kinds first, then each alone. The file name starts empty: a "*.gif" there would hide the
// BMP files that the first filter shows.
constexpr char kOpenFilter[] = "Pictures (*.gif;*.bmp)\0*.gif;*.bmp\0GIF\0*.gif\0BMP\0*.bmp\0";

using OpenDialogFunction = BOOL(WINAPI*)(OPENFILENAMEA*);

// The dialog's library is loaded when the dialog is first wanted: imported, it and the
// libraries it needs would lengthen every start of the program.
OpenDialogFunction OpenDialog() {
  static OpenDialogFunction function = nullptr;
  if (!function) {
    HMODULE library = LoadLibraryA("comdlg32.dll");
    if (library)
      function = reinterpret_cast<OpenDialogFunction>(
          reinterpret_cast<void*>(GetProcAddress(library, "GetOpenFileNameA")));
  }
  return function;
}

// The Open dialog's choice, a full path; false when cancelled or failing.
bool ChoosePicture(HWND window, char (&path)[kMaxPathText]) {
  const OpenDialogFunction getOpenFileName = OpenDialog();
  if (!getOpenFileName) return false;
  path[0] = '\0';
  OPENFILENAMEA dialog = {};
  // The size that Windows 98 accepts as well as XP.
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = window;
  dialog.hInstance = gInstance;
  dialog.lpstrFilter = kOpenFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = kMaxPathText;
  dialog.lpstrTitle = kOpenTitle;
  dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  return getOpenFileName(&dialog) != 0;
}

const char* AfterLastBackslash(const char* path) {
  const char* last = std::strrchr(path, '\\');
  return last ? last + 1 : path;
}

bool Refuse(HWND window) {
  ShowError(window, kLoadFailedMessage);
  return false;
}
}  // namespace

bool MeasureSkinImage(HWND window, const char* path) {
  if (std::strlen(path) > lzh::kMaxStoredNameLength) return Refuse(window);
  // The archive is a work file like the others: in the program directory, never in the
  // picture's folder (which may be read-only), and never an earlier run's file measured anew.
  SetProgramDirectory();
  DeleteFileA(WorkFiles::kPictureArchive);
  lzh::WriteLh5Archive(path, WorkFiles::kPictureArchive, lzh::kPictureLoadAddress);
  HANDLE archive = CreateFileA(WorkFiles::kPictureArchive, GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (archive == INVALID_HANDLE_VALUE) return Refuse(window);
  const DWORD size = GetFileSize(archive, nullptr);
  CloseHandle(archive);
  DeleteFileA(WorkFiles::kPictureArchive);
  if (size == INVALID_FILE_SIZE || size == 0) return Refuse(window);

  std::strcpy(gLoadedPicture.path, path);
  std::strcpy(gLoadedPicture.fileName, AfterLastBackslash(path));
  gLoadedPicture.compressedSize = size;
  RequestRepaint(window);
  return true;
}

bool LoadSkinImage(HWND window) {
  char path[kMaxPathText];
  if (!ChoosePicture(window, path)) return false;
  return MeasureSkinImage(window, path);
}
