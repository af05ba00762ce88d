// The common Open and Save dialogs. Their library is loaded when a dialog is first wanted:
// imported, it and the libraries it needs would lengthen every start of the program.
#ifndef LUMORA_UI_FILE_DIALOGS_H
#define LUMORA_UI_FILE_DIALOGS_H

#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include "state/program_state.h"

using FileDialogFunction = BOOL(WINAPI*)(OPENFILENAMEA*);

// GetOpenFileNameA or GetSaveFileNameA by name; null when the library cannot be loaded.
FileDialogFunction FileDialog(const char* name);

// The Save dialog (title, filter pairs, suggested file name) owned by window; the chosen full
// path in path. An existing file is replaced only when the user says so. False when cancelled.
bool ChooseSaveFile(HWND window, const char* title, const char* filter, const char* suggested,
                    char (&path)[kMaxPathText]);

#endif
