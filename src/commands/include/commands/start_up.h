// What happens while the main window is being made: the module tool's copy, the ROM dumps and
// the ROM analysis.
#ifndef LUMORA_COMMANDS_START_UP_H
#define LUMORA_COMMANDS_START_UP_H

#include <cstdint>

#include "commands/board.h"
#include "commands/command_host.h"

// Reads the full-screen logo flag and, on Bastion boards, the sense and toggle line numbers
// into BoardFeatures, with dual ROM usable as the board first tells it. Returns the gauge step.
uint32_t ReadRomFeatures(BoardIdentity& identity);

// Copies the module tool to "kill.exe" (a copy left by an interrupted run is replaced), then
// runs the dump sequence. Returns 1 when window creation goes on, 0 when a failure has closed
// the window.
int RunStartUp(CommandHost& host, Board& board);

// The dump sequence with the ROM analysis: reads the board features, dumps ROM 1 (and ROM 2 on
// Bastion boards, whose probe copies it makes right after), makes ROM 1 live again, keeps the
// dumps with their backups and checks them (SafeguardDumpedRoms), probes ROM 1 and builds the
// space table; ends with UiPhase ready. Returns 1 when window creation
// goes on, 0 when a failure has closed the window.
int RunDumpSequence(CommandHost& host, Board& board);

#endif
