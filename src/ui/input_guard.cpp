#include "ui/input_guard.h"

#include <windows.h>

namespace {
int gBusyDepth = 0;

// Keyboard, client-area mouse and non-client mouse messages.
struct MessageRange {
  UINT first;
  UINT last;
};
constexpr MessageRange kInputRanges[] = {
    {WM_KEYFIRST, WM_KEYLAST},
    {WM_MOUSEFIRST, WM_MOUSELAST},
    {WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK},
};
}  // namespace

void DropQueuedInput() {
  // PeekMessage hands out a posted quit whatever the filter: it is put back, or the program
  // would never end after a scope in which its window was destroyed.
  bool quit = false;
  WPARAM exitCode = 0;
  MSG message;
  for (const MessageRange& range : kInputRanges)
    while (PeekMessageA(&message, nullptr, range.first, range.last, PM_REMOVE)) {
      if (message.message != WM_QUIT) continue;
      quit = true;
      exitCode = message.wParam;
    }
  if (quit) PostQuitMessage(static_cast<int>(exitCode));
}

bool IsBusy() { return gBusyDepth > 0; }

BusyScope::BusyScope() { ++gBusyDepth; }

BusyScope::~BusyScope() {
  DropQueuedInput();
  --gBusyDepth;
}
