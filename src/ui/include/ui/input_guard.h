// Input the user gave while the program could not take it must never act later: a click or a
// key queued during a dump, an edit or a flash would otherwise press a button or answer a
// dialog that appears afterwards, one that may lead to a ROM write.
#ifndef LUMORA_UI_INPUT_GUARD_H
#define LUMORA_UI_INPUT_GUARD_H

// Drops every keyboard and mouse message queued for this thread, also those already bound for
// a window. Called when a busy phase ends and right before each dialog or question whose answer
// may lead to a write is shown.
void DropQueuedInput();

// True while a BusyScope lives: the main window's buttons and keys then take no input.
bool IsBusy();

// The program is busy for the life of the scope; at its end the input queued meanwhile is
// dropped. Scopes nest.
class BusyScope {
 public:
  BusyScope();
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

#endif
