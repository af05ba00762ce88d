// bare_open_dialog: the least a Load Image can cost. A plain window; a click shows the same
// Open dialog as the program (same title, filter, flags and structure size), and after OK
// the window repaints the panel area with the chosen file's name and size.
#include <windows.h>
#include <commdlg.h>

#include <cstdio>

namespace {
// The window class name and the window's title are both this text, so a caller can find the window
// by either.
constexpr char kTitle[] = "BareOpenDialog";
constexpr RECT kPanel = {80, 85, 468, 285};
char gPath[MAX_PATH] = "";
char gLine[MAX_PATH + 32] = "";

// Runs inside the click's message: the dialog is modal, so this returns only after it closes. The
// result reaches the screen through gLine, which WM_PAINT draws.
void ChooseAndShow(HWND window) {
  // The same buffer gives the dialog its starting file name, here a pattern, and receives the full
  // path chosen.
  char path[MAX_PATH] = "*.gif";
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = window;
  // Pairs of label and pattern. The list must end with two zeros: the last written \0 and the one
  // that the literal adds.
  dialog.lpstrFilter = "GIF\0*.gif\0BMP\0*.bmp\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrTitle = "Load Skin Image";
  dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  // Zero means cancelled or failed: the old text stays and nothing is repainted.
  if (!GetOpenFileNameA(&dialog)) return;
  lstrcpyA(gPath, path);
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  const DWORD size = file == INVALID_HANDLE_VALUE ? 0 : GetFileSize(file, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  std::snprintf(gLine, sizeof gLine, "%s  %lu", gPath, static_cast<unsigned long>(size));
  RECT panel = kPanel;
  // FALSE skips erasing the background, since WM_PAINT fills the whole panel itself.
  InvalidateRect(window, &panel, FALSE);
  // Sends WM_PAINT at once instead of leaving it until the message queue is empty.
  UpdateWindow(window);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONUP:
      ChooseAndShow(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      // DrawTextA takes a pointer to a RECT it may modify, so the constant is copied.
      RECT panel = kPanel;
      FillRect(dc, &panel, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(62, 162, 255));
      DrawTextA(dc, gLine, -1, &panel, DT_WORDBREAK);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA type = {};
  type.lpfnWndProc = WindowProc;
  type.hInstance = instance;
  type.hCursor = LoadCursor(nullptr, IDC_ARROW);
  type.lpszClassName = kTitle;
  RegisterClassA(&type);
  // A popup without a frame has its client area at the window's corner, so kPanel means the same
  // place in client and in window coordinates.
  HWND window = CreateWindowA(kTitle, kTitle, WS_POPUP, 0, 0, 528, 352, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message;
  // Ends on WM_QUIT, which gives 0, and also on an error, which gives -1.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
