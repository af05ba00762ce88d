// answer_and_time WINDOW_TITLE X Y PATH: clicks the window at (X, Y) to open its Open dialog
// "Load Skin Image", types PATH and presses Open, then watches the window's panel area
// (80,85)-(468,285) on the screen every 5 ms until it has not changed for 1.5 s. Prints the
// milliseconds from Open to the dialog's going and to the panel's first showing what it
// settled on: "gone_ms=G panel_ms=P".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {
constexpr RECT kPanel = {80, 85, 468, 285};
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;
constexpr double kSettledMs = 1500;

double NowMs() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The panel's pixels as the screen shows them.
std::vector<DWORD> Panel(HWND window) {
  RECT w;
  GetWindowRect(window, &w);
  const int width = kPanel.right - kPanel.left, height = kPanel.bottom - kPanel.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, w.left + kPanel.left, w.top + kPanel.top, SRCCOPY);
  GdiFlush();
  std::vector<DWORD> pixels(static_cast<const DWORD*>(bits),
                            static_cast<const DWORD*>(bits) + width * height);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

HWND WaitFor(const char* cls, const char* title, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    HWND found = FindWindowA(cls, title);
    if (found && IsWindowVisible(found)) return found;
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(5);
  }
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: answer_and_time WINDOW_TITLE X Y PATH\n");
    return 2;
  }
  HWND window = WaitFor(nullptr, argv[1], 30000);
  if (!window) {
    std::printf("no window\n");
    return 1;
  }
  const LPARAM at = MAKELPARAM(std::atoi(argv[2]), std::atoi(argv[3]));
  const std::vector<DWORD> before = Panel(window);
  PostMessageA(window, WM_MOUSEMOVE, 0, at);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(window, WM_LBUTTONUP, 0, at);
  HWND dialog = WaitFor("#32770", "Load Skin Image", 30000);
  if (!dialog) {
    std::printf("no dialog\n");
    return 1;
  }
  Sleep(300);  // the dialog settles before its OK is timed
  HWND box = GetDlgItem(dialog, kFileNameCombo);
  if (!box) box = GetDlgItem(dialog, kFileNameEdit);
  SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[4]));
  const double ok = NowMs();
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  // The dialog may cover the panel, and what it uncovers may show anything until the window
  // repaints: the panel counts as shown at the first moment it shows what it settles on.
  double gone = -1;
  std::vector<std::pair<double, std::vector<DWORD>>> seen;
  double lastChange = 0;
  for (;;) {
    const double now = NowMs();
    if (gone < 0 && !(IsWindow(dialog) && IsWindowVisible(dialog))) gone = now - ok;
    if (gone >= 0) {
      std::vector<DWORD> panel = Panel(window);
      if (seen.empty() || panel != seen.back().second) {
        seen.emplace_back(now - ok, std::move(panel));
        lastChange = now;
      } else if (now - lastChange > kSettledMs) {
        break;
      }
    }
    if (now - ok > 20000) {
      std::printf("panel did not settle\n");
      return 1;
    }
    Sleep(5);
  }
  const std::vector<DWORD>& settled = seen.back().second;
  if (settled == before) {
    std::printf("panel unchanged\n");
    return 1;
  }
  size_t first = seen.size() - 1;
  while (first > 0 && seen[first - 1].second == settled) --first;
  std::printf("gone_ms=%.0f panel_ms=%.0f\n", gone, seen[first].first);
  return 0;
}
