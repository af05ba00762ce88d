#include "ui/dialog_centre.h"

void CentreOnWindow(HWND dialog, HWND main) {
  RECT mainRect, dialogRect;
  if (!GetWindowRect(main, &mainRect) || !GetWindowRect(dialog, &dialogRect)) return;
  const POINT origin = CentredOrigin(mainRect, dialogRect);
  SetWindowPos(dialog, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
