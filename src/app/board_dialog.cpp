#include "app/board_dialog.h"

#include "app/override_sequence.h"
#include "resource.h"

namespace {
constexpr INT_PTR kEndProgram = 1;
constexpr INT_PTR kRunAnyway = 0;

// Correct presses of the override so far; kept for the life of the process.
int gOverridePresses;

void CentreOnScreen(HWND dialog) {
  RECT box;
  GetWindowRect(dialog, &box);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  MoveWindow(dialog, GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2,
             GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2, width, height, TRUE);
}

INT_PTR CALLBACK BoardDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CentreOnScreen(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK) return FALSE;
      EndDialog(dialog, kEndProgram);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != SC_CLOSE) return FALSE;
      EndDialog(dialog, OverrideComplete(gOverridePresses) ? kRunAnyway : kEndProgram);
      return TRUE;
    case WM_LBUTTONDOWN:
      CountOverridePress(gOverridePresses, MousePress::kLeft);
      return TRUE;
    case WM_RBUTTONDOWN:
      CountOverridePress(gOverridePresses, MousePress::kRight);
      return TRUE;
  }
  return FALSE;
}
}  // namespace

INT_PTR ShowBoardNotSupportedDialog(HINSTANCE instance) {
  return DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_BOARD_NOT_SUPPORTED), nullptr, BoardDialogProc, 0);
}
