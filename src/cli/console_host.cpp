#include "console_host.h"

#include <cstring>

#include "commands/command_texts.h"
#include "state/program_state.h"

void ConsoleHost::ShowMessage(const char* text, MessageKind) {
  if (message_.empty()) message_ = text;
}

// The picture check is run through the picture library's verdict, which measures a BMP itself;
// the update's own check never reaches this.
bool ConsoleHost::LoadBitmapSize(const char*, int*, int*) { return false; }

bool ConsoleHost::AskYesNo(const char* question) {
  return centre_ && std::strcmp(question, kCentreQuestion) == 0;
}
