#include "ui/restart.h"

#include "KorvoCLibA.h"
#include "ui/input_guard.h"
#include "ui/ui_texts.h"

namespace {

void EnableShutdownPrivilege() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
  TOKEN_PRIVILEGES privileges = {};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
    AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
  CloseHandle(token);
}
}  // namespace

void OfferRestart(HWND window) {
  DropQueuedInput();  // a key pressed during the flash must not restart the machine
  if (MessageBoxA(window, kRestartQuestion, kRestartCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (COSInformation::IsNT()) EnableShutdownPrivilege();
  ExitWindowsEx(EWX_REBOOT, 0);
}
