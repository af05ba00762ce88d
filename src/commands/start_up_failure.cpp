#include "commands/start_up_failure.h"

#include "rom/rom_select.h"

int FailStartUp(CommandHost& host, Board& board, const char* message) {
  host.ShowMessage(message, MessageKind::kError);
  SelectRom(board.lines, 1);
  host.CloseWindow();
  return 0;
}
