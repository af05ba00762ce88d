// The backup folder as the user reaches it from the window.
#ifndef LUMORA_UI_BACKUP_FOLDER_H
#define LUMORA_UI_BACKUP_FOLDER_H

#include <windows.h>

// Opens the backup folder beside the program in the Explorer (made first if it is not there);
// a failure is told.
void OpenBackupFolder(HWND window);

#endif
