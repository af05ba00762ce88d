// The one way out of a failure while the main window is being made, shared by the dump sequence
// and the ROM analysis it runs.
#ifndef LUMORA_COMMANDS_START_UP_FAILURE_H
#define LUMORA_COMMANDS_START_UP_FAILURE_H

#include "commands/board.h"
#include "commands/command_host.h"

// The message, ROM 1 made live, the window closed. Returns 0.
int FailStartUp(CommandHost& host, Board& board, const char* message);

#endif
