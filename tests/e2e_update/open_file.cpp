// open_file: answers a common Open dialog of another program in the same Wine prefix.
//
//   open_file TITLE PATH [TIMEOUT_MS]   types PATH as the file name and presses Open
//   open_file TITLE --cancel [TIMEOUT_MS]
//
// Prints one line: "chosen", "cancelled", "missing" (no such dialog in time) or "stuck" (the
// dialog did not close, e.g. because it refused the name), the first two followed by the file
// type the dialog showed when it was found ("chosen filter=All pictures"). Exit status 0 only
// for the first two.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int kFileNameCombo = 0x47C;  // cmb13: the file name box of the Explorer-style dialog
constexpr int kFileNameEdit = 0x480;   // edt1: the same in the older dialog
constexpr int kFileTypeCombo = 0x470;  // cmb1: the file type (filter) box of both

HWND WaitDialog(const char* title, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    HWND dialog = FindWindowA("#32770", title);
    if (dialog && IsWindowVisible(dialog)) return dialog;
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(50);
  }
}

bool WaitGone(HWND dialog, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (IsWindow(dialog) && IsWindowVisible(dialog)) {
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(50);
  }
  return true;
}

HWND FileNameBox(HWND dialog) {
  HWND box = GetDlgItem(dialog, kFileNameCombo);
  return box ? box : GetDlgItem(dialog, kFileNameEdit);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: open_file TITLE PATH|--cancel [TIMEOUT_MS]\n");
    return 2;
  }
  const DWORD timeoutMs = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 30000;
  HWND dialog = WaitDialog(argv[1], timeoutMs);
  if (!dialog) {
    std::printf("missing\n");
    return 1;
  }
  char filter[256] = "";
  GetDlgItemTextA(dialog, kFileTypeCombo, filter, sizeof filter);
  const bool cancel = std::strcmp(argv[2], "--cancel") == 0;
  if (!cancel) {
    HWND box = FileNameBox(dialog);
    if (!box) {
      std::printf("stuck\n");
      return 1;
    }
    SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[2]));
  }
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(cancel ? IDCANCEL : IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, cancel ? IDCANCEL : IDOK)));
  if (!WaitGone(dialog, 10000)) {
    std::printf("stuck\n");
    return 1;
  }
  std::printf("%s filter=%s\n", cancel ? "cancelled" : "chosen", filter);
  return 0;
}
