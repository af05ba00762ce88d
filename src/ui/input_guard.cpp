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
  MSG message;
  for (const MessageRange& range : kInputRanges)
    while (PeekMessageA(&message, nullptr, range.first, range.last, PM_REMOVE)) {
    }
}

bool IsBusy() { return gBusyDepth > 0; }

BusyScope::BusyScope() { ++gBusyDepth; }

BusyScope::~BusyScope() {
  DropQueuedInput();
  --gBusyDepth;
}
