#include "ui/file_dialogs.h"

#include <commdlg.h>

#include <cstdio>

#include "state/process.h"
#include "ui/input_guard.h"

FileDialogFunction FileDialog(const char* name) {
  static HMODULE library = nullptr;
  if (!library) library = LoadLibraryA("comdlg32.dll");
  if (!library) return nullptr;
  return reinterpret_cast<FileDialogFunction>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

bool ChooseSaveFile(HWND window, const char* title, const char* filter, const char* suggested,
                    char (&path)[kMaxPathText]) {
  const FileDialogFunction getSaveFileName = FileDialog("GetSaveFileNameA");
  if (!getSaveFileName) return false;
  std::snprintf(path, sizeof path, "%s", suggested);
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;  // Windows 98 accepts it as well as XP
  dialog.hwndOwner = window;
  dialog.hInstance = gInstance;
  dialog.lpstrFilter = filter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = kMaxPathText;
  dialog.lpstrTitle = title;
  dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
  DropQueuedInput();  // its OK writes a file
  return getSaveFileName(&dialog) != 0;
}
