// The program's message boxes. owner is the main window while it exists, else null.
#ifndef LUMORA_UI_MESSAGE_BOX_H
#define LUMORA_UI_MESSAGE_BOX_H

#include <windows.h>

#include "ui/ui_texts.h"

// A failure: caption "Error", stop icon.
inline void ShowError(HWND owner, const char* text) {
  MessageBoxA(owner, text, kErrorCaption, MB_OK | MB_ICONSTOP);
}

// A refusal that is not a failure: caption "Warning", exclamation icon.
inline void ShowWarning(HWND owner, const char* text) {
  MessageBoxA(owner, text, kWarningCaption, MB_OK | MB_ICONEXCLAMATION);
}

// A question: caption "Note", question icon, Yes and No. True for Yes.
inline bool AskYesNo(HWND owner, const char* text) {
  return MessageBoxA(owner, text, kNoteCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A result worth knowing: caption "Note", information icon.
inline void ShowInformation(HWND owner, const char* text) {
  MessageBoxA(owner, text, kNoteCaption, MB_OK | MB_ICONINFORMATION);
}

// A question whose safe answer is No: caption "Note", question icon, Yes and No with No the
// default button. True for Yes.
inline bool AskYesNoDefaultNo(HWND owner, const char* text) {
  return MessageBoxA(owner, text, kNoteCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// A bare box with OK, no icon, under caption.
inline void ShowPlain(HWND owner, const char* text, const char* caption) {
  MessageBoxA(owner, text, caption, MB_OK);
}

#endif
