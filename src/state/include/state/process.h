// The program's process-wide Windows values: its instance and the main window's title and class.
#ifndef LUMORA_STATE_PROCESS_H
#define LUMORA_STATE_PROCESS_H

#include <windows.h>

constexpr int kWindowTextSize = 100;

extern HINSTANCE gInstance;                     // the program module: resources, dialogs
extern char gWindowTitle[kWindowTextSize];      // string 103, "Lumora2"
extern char gWindowClassName[kWindowTextSize];  // string 109, "LUMORA2"

#endif
