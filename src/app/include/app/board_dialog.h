#ifndef LUMORA_APP_BOARD_DIALOG_H
#define LUMORA_APP_BOARD_DIALOG_H

#include <windows.h>

// Shows the board-not-supported dialog (143), modal, without an owner. Returns 0 when the
// user closed it after the override sequence (the program then runs as on the maker's board),
// anything else when the program is to end.
INT_PTR ShowBoardNotSupportedDialog(HINSTANCE instance);

#endif
