// wintest: drives and inspects the windows of other programs in the same Wine prefix,
// for the end-to-end scenarios. Every result is one line of `kind key=value ...`;
// values with blanks are quoted, with \" \\ \n \r \t escapes. Exit status: 0 done,
// 1 not found or timed out, 2 bad usage or failure, 3 a wait ended by its abort window
// ("run" ends with the exit code of the program it ran instead). Searches by title look at
// the windows of the processes given with --pid only, when any are given: tests that run
// side by side in one prefix then never meet each other's windows.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

std::string WindowText(HWND w) {
  char buf[4096] = "";
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutA(w, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 2000,
                           &got))
    GetWindowTextA(w, buf, sizeof buf);
  buf[sizeof buf - 1] = 0;
  return buf;
}

std::string ClassOf(HWND w) {
  char buf[256] = "";
  GetClassNameA(w, buf, sizeof buf);
  return buf;
}

void PrintWindow(const char* kind, HWND w) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  RECT r{};
  GetWindowRect(w, &r);
  std::printf("%s hwnd=0x%08lx pid=%lu visible=%d left=%ld top=%ld right=%ld bottom=%ld class=%s title=%s\n",
              kind, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(w)),
              static_cast<unsigned long>(pid), IsWindowVisible(w) ? 1 : 0, r.left, r.top, r.right, r.bottom,
              Quote(ClassOf(w)).c_str(), Quote(WindowText(w)).c_str());
}

using Pids = std::vector<DWORD>;  // empty: any process

struct Query {
  std::string title;
  std::string cls;  // empty: any class
  const Pids& pids;
  std::vector<HWND> found;
};

bool OfProcesses(HWND w, const Pids& pids) {
  if (pids.empty()) return true;
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  for (DWORD p : pids)
    if (p == pid) return true;
  return false;
}

BOOL CALLBACK CollectTopLevel(HWND w, LPARAM param) {
  Query& q = *reinterpret_cast<Query*>(param);
  char title[1024] = "";
  GetWindowTextA(w, title, sizeof title);
  if (q.title == title && (q.cls.empty() || q.cls == ClassOf(w)) && OfProcesses(w, q.pids))
    q.found.push_back(w);
  return TRUE;
}

std::vector<HWND> FindTopLevel(const std::string& title, const std::string& cls, const Pids& pids) {
  Query q{title, cls, pids, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&q));
  return q.found;
}

// Waits up to timeoutMs for a window; a timeout of 0 looks once.
HWND WaitWindow(const std::string& title, const std::string& cls, const Pids& pids, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    std::vector<HWND> found = FindTopLevel(title, cls, pids);
    if (!found.empty()) return found.front();
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(50);
  }
}

struct Args {
  std::vector<std::string> positional;
  std::string cls;
  Pids pids;  // the processes whose windows a search looks at
  DWORD timeoutMs = 0;
  std::string abortTitle, abortClass;  // a window that ends a wait at once
};

Args ParseArgs(int argc, char** argv) {
  Args a;
  for (int i = 2; i < argc; ++i) {
    std::string s = argv[i];
    if (s == "--class" && i + 1 < argc)
      a.cls = argv[++i];
    else if (s == "--pid" && i + 1 < argc)
      a.pids.push_back(std::strtoul(argv[++i], nullptr, 0));
    else if (s == "--timeout" && i + 1 < argc)
      a.timeoutMs = std::strtoul(argv[++i], nullptr, 10);
    else if (s == "--abort-title" && i + 1 < argc)
      a.abortTitle = argv[++i];
    else if (s == "--abort-class" && i + 1 < argc)
      a.abortClass = argv[++i];
    else
      a.positional.push_back(s);
  }
  return a;
}

HWND Target(const Args& a) {
  HWND w = WaitWindow(a.positional.at(0), a.cls, a.pids, a.timeoutMs);
  if (w == nullptr) std::printf("missing title=%s\n", Quote(a.positional.at(0)).c_str());
  return w;
}

BOOL CALLBACK PrintChild(HWND w, LPARAM) {
  std::printf("control id=%d visible=%d enabled=%d class=%s text=%s\n", GetDlgCtrlID(w),
              IsWindowVisible(w) ? 1 : 0, IsWindowEnabled(w) ? 1 : 0, Quote(ClassOf(w)).c_str(),
              Quote(WindowText(w)).c_str());
  return TRUE;
}

// Copies a client rectangle of a window off the screen as top-down 24-bit pixels.
bool CaptureClient(HWND w, RECT rc, std::vector<unsigned char>& bgr, int& width, int& height) {
  POINT origin{rc.left, rc.top};
  ClientToScreen(w, &origin);
  width = rc.right - rc.left;
  height = rc.bottom - rc.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = dib != nullptr;
  if (ok) {
    HGDIOBJ old = SelectObject(mem, dib);
    ok = BitBlt(mem, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY) != 0;
    GdiFlush();
    int stride = (width * 3 + 3) & ~3;
    bgr.assign(static_cast<size_t>(stride) * height, 0);
    std::memcpy(bgr.data(), bits, bgr.size());
    SelectObject(mem, old);
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return ok;
}

bool WriteBmp24(const char* path, const std::vector<unsigned char>& bgr, int width, int height) {
  int stride = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + stride * height;
  ih.biSize = sizeof ih;
  ih.biWidth = width;
  ih.biHeight = height;  // bottom-up on disk
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  ih.biSizeImage = stride * height;
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  std::fwrite(&fh, sizeof fh, 1, f);
  std::fwrite(&ih, sizeof ih, 1, f);
  for (int y = height - 1; y >= 0; --y) std::fwrite(&bgr[static_cast<size_t>(y) * stride], stride, 1, f);
  return std::fclose(f) == 0;
}

RECT ClientRectOf(HWND w) {
  RECT rc{};
  GetClientRect(w, &rc);
  return rc;
}

int CmdList() {
  struct Lister {
    static BOOL CALLBACK Each(HWND w, LPARAM) {
      PrintWindow("window", w);
      return TRUE;
    }
  };
  EnumWindows(Lister::Each, 0);
  return 0;
}

int CmdWaitWindow(const Args& a) {
  HWND w = Target(a);
  if (w == nullptr) return 1;
  PrintWindow("window", w);
  return 0;
}

int CmdWaitGone(const Args& a) {
  DWORD start = GetTickCount();
  while (!FindTopLevel(a.positional.at(0), a.cls, a.pids).empty()) {
    if (GetTickCount() - start >= a.timeoutMs) {
      std::printf("present title=%s\n", Quote(a.positional.at(0)).c_str());
      return 1;
    }
    Sleep(50);
  }
  std::printf("gone title=%s\n", Quote(a.positional.at(0)).c_str());
  return 0;
}

int CmdTexts(const Args& a) {
  HWND w = Target(a);
  if (w == nullptr) return 1;
  PrintWindow("window", w);
  // A message box keeps its text in the static control of id 0xFFFF.
  char text[4096] = "";
  if (GetDlgItem(w, 0xFFFF) != nullptr) {
    GetDlgItemTextA(w, 0xFFFF, text, sizeof text);
    std::printf("message text=%s\n", Quote(text).c_str());
  }
  EnumChildWindows(w, PrintChild, 0);
  return 0;
}

int CmdCommand(const Args& a) {
  HWND w = Target(a);
  if (w == nullptr || a.positional.size() < 2) return w == nullptr ? 1 : 2;
  int id = std::atoi(a.positional[1].c_str());
  HWND control = GetDlgItem(w, id);
  PostMessageA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
  std::printf("posted command=%d\n", id);
  return 0;
}

int CmdClick(const Args& a) {
  HWND w = Target(a);
  if (w == nullptr || a.positional.size() < 2) return w == nullptr ? 1 : 2;
  HWND control = GetDlgItem(w, std::atoi(a.positional[1].c_str()));
  if (control == nullptr) {
    std::printf("missing control=%s\n", a.positional[1].c_str());
    return 1;
  }
  PostMessageA(control, BM_CLICK, 0, 0);
  std::printf("posted click=%s\n", a.positional[1].c_str());
  return 0;
}

// "mouse TITLE EVENT X Y [EVENT X Y ...]": posts each event at its client point, in order.
int CmdMouse(const Args& a) {
  HWND w = Target(a);
  if (w == nullptr) return 1;
  if (a.positional.size() < 4 || (a.positional.size() - 1) % 3 != 0) return 2;
  for (size_t i = 1; i + 2 < a.positional.size(); i += 3) {
    const std::string& ev = a.positional[i];
    LPARAM point = MAKELPARAM(std::atoi(a.positional[i + 1].c_str()), std::atoi(a.positional[i + 2].c_str()));
    UINT msg;
    WPARAM keys = 0;
    if (ev == "move")
      msg = WM_MOUSEMOVE;
    else if (ev == "ldown") {
      msg = WM_LBUTTONDOWN;
      keys = MK_LBUTTON;
    } else if (ev == "lup")
      msg = WM_LBUTTONUP;
    else if (ev == "rdown") {
      msg = WM_RBUTTONDOWN;
      keys = MK_RBUTTON;
    } else if (ev == "rup")
      msg = WM_RBUTTONUP;
    else
      return 2;
    PostMessageA(w, msg, keys, point);
    std::printf("posted mouse=%s x=%s y=%s\n", ev.c_str(), a.positional[i + 1].c_str(),
                a.positional[i + 2].c_str());
  }
  return 0;
}

// "input TITLE EVENT X Y [EVENT X Y ...]": each event at its client point (of the window where
// it was before the first event) as the mouse gives it
// (SendInput, screen coordinates), so the system hit-tests it as it does a real click: a
// window that answers as its caption gets the button non-client, unlike a posted message.
int CmdInput(const Args& a) {
  HWND w = Target(a);
  if (w == nullptr) return 1;
  if (a.positional.size() < 4 || (a.positional.size() - 1) % 3 != 0) return 2;
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  POINT origin = {0, 0};  // taken once: a drag moves the window under the later points
  ClientToScreen(w, &origin);
  for (size_t i = 1; i + 2 < a.positional.size(); i += 3) {
    const std::string& ev = a.positional[i];
    DWORD button;
    if (ev == "move")
      button = 0;
    else if (ev == "ldown")
      button = MOUSEEVENTF_LEFTDOWN;
    else if (ev == "lup")
      button = MOUSEEVENTF_LEFTUP;
    else if (ev == "rdown")
      button = MOUSEEVENTF_RIGHTDOWN;
    else if (ev == "rup")
      button = MOUSEEVENTF_RIGHTUP;
    else
      return 2;
    const POINT at = {origin.x + std::atoi(a.positional[i + 1].c_str()),
                      origin.y + std::atoi(a.positional[i + 2].c_str())};
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = (at.x * 65535 + width / 2) / (width - 1);
    input.mi.dy = (at.y * 65535 + height / 2) / (height - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button;
    if (SendInput(1, &input, sizeof input) != 1) return 2;
    Sleep(50);  // one event at a time, as a hand gives them
    std::printf("input mouse=%s x=%ld y=%ld\n", ev.c_str(), at.x, at.y);
  }
  return 0;
}

int CmdClose(const Args& a) {
  HWND w = Target(a);
  if (w == nullptr) return 1;
  PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  std::printf("posted syscommand=close\n");
  return 0;
}

int CmdForeground() {
  HWND w = GetForegroundWindow();
  if (w == nullptr) {
    std::printf("foreground none\n");
    return 1;
  }
  PrintWindow("foreground", w);
  return 0;
}

LRESULT CALLBACK DecoyProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER) PostQuitMessage(0);
  return DefWindowProcA(w, msg, wp, lp);
}

// Shows a plain window that takes the foreground, for a given time.
int CmdDecoy(const Args& a) {
  if (a.positional.size() < 2) return 2;
  WNDCLASSA wc{};
  wc.lpfnWndProc = DecoyProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "WintestDecoy";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClassA(&wc);
  HWND w = CreateWindowA("WintestDecoy", a.positional[0].c_str(), WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                         nullptr, nullptr, wc.hInstance, nullptr);
  if (w == nullptr) return 2;
  ShowWindow(w, SW_SHOW);
  SetForegroundWindow(w);
  SetTimer(w, 1, std::strtoul(a.positional[1].c_str(), nullptr, 10), nullptr);
  PrintWindow("decoy", w);
  std::fflush(stdout);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  DestroyWindow(w);
  return 0;
}

int CmdScreenshot(const Args& a) {
  HWND w = Target(a);
  if (w == nullptr || a.positional.size() < 2) return w == nullptr ? 1 : 2;
  std::vector<unsigned char> bgr;
  int width = 0, height = 0;
  if (!CaptureClient(w, ClientRectOf(w), bgr, width, height) ||
      !WriteBmp24(a.positional[1].c_str(), bgr, width, height))
    return 2;
  std::printf("screenshot width=%d height=%d file=%s\n", width, height, Quote(a.positional[1]).c_str());
  return 0;
}

struct ColourQuery {
  RECT rect;
  int rgb[3];
  int tolerance;
};

bool ParseColourQuery(const std::vector<std::string>& p, ColourQuery& q) {
  if (p.size() < 7) return false;
  q.rect = RECT{std::atol(p[1].c_str()), std::atol(p[2].c_str()), std::atol(p[3].c_str()),
                std::atol(p[4].c_str())};
  unsigned long rgb = std::strtoul(p[5].c_str(), nullptr, 16);
  q.rgb[0] = static_cast<int>(rgb >> 16 & 0xFF);
  q.rgb[1] = static_cast<int>(rgb >> 8 & 0xFF);
  q.rgb[2] = static_cast<int>(rgb & 0xFF);
  q.tolerance = std::atoi(p[6].c_str());
  return true;
}

// Pixels of the rectangle within the tolerance of the colour, or -1 if unreadable.
long CountColour(HWND w, const ColourQuery& q, int& total) {
  std::vector<unsigned char> bgr;
  int width = 0, height = 0;
  if (!CaptureClient(w, q.rect, bgr, width, height)) return -1;
  int stride = (width * 3 + 3) & ~3;
  long count = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &bgr[static_cast<size_t>(y) * stride + x * 3];
      if (std::abs(p[2] - q.rgb[0]) <= q.tolerance && std::abs(p[1] - q.rgb[1]) <= q.tolerance &&
          std::abs(p[0] - q.rgb[2]) <= q.tolerance)
        ++count;
    }
  total = width * height;
  return count;
}

// Counts the pixels of a client rectangle (right and bottom exclusive) within a
// tolerance of a colour given as RRGGBB.
int CmdCountColour(const Args& a) {
  HWND w = Target(a);
  ColourQuery q{};
  if (w == nullptr || !ParseColourQuery(a.positional, q)) return w == nullptr ? 1 : 2;
  int total = 0;
  long count = CountColour(w, q, total);
  if (count < 0) return 2;
  std::printf("colour count=%ld of=%d\n", count, total);
  return 0;
}

// Waits until at least MIN pixels of the rectangle have the colour: "wait-colour TITLE
// L T R B RRGGBB TOLERANCE MIN", polling every 20 ms up to the timeout.
int CmdWaitColour(const Args& a) {
  ColourQuery q{};
  if (!ParseColourQuery(a.positional, q) || a.positional.size() < 8) return 2;
  long wanted = std::atol(a.positional[7].c_str());
  DWORD start = GetTickCount();
  for (;;) {
    HWND w = WaitWindow(a.positional[0], a.cls, a.pids, 0);
    int total = 0;
    long count = w != nullptr ? CountColour(w, q, total) : -1;
    if (count >= wanted) {
      std::printf("colour count=%ld of=%d waited_ms=%lu\n", count, total,
                  static_cast<unsigned long>(GetTickCount() - start));
      return 0;
    }
    if (!a.abortTitle.empty()) {
      HWND abort = WaitWindow(a.abortTitle, a.abortClass, a.pids, 0);
      if (abort != nullptr) {
        PrintWindow("abort", abort);
        return 3;
      }
    }
    if (GetTickCount() - start >= a.timeoutMs) {
      std::printf("timeout count=%ld\n", count);
      return 1;
    }
    Sleep(20);
  }
}

// "run PROGRAM": starts the program, prints its process id at once (for --pid), waits for it
// and ends with its exit code.
int CmdRun(const Args& a) {
  std::string command = "\"" + a.positional[0] + "\"";
  std::vector<char> line(command.begin(), command.end());
  line.push_back(0);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(a.positional[0].c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    std::printf("failed error=%lu\n", GetLastError());
    return 2;
  }
  CloseHandle(pi.hThread);
  std::printf("started pid=%lu\n", pi.dwProcessId);
  std::fflush(stdout);
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 2;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

// "kill PID": ends that process at once.
int CmdKill(const Args& a) {
  const DWORD pid = std::strtoul(a.positional[0].c_str(), nullptr, 0);
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
  if (process == nullptr) {
    std::printf("missing pid=%lu\n", pid);
    return 1;
  }
  const bool ended = TerminateProcess(process, 1) && WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
  CloseHandle(process);
  std::printf("%s pid=%lu\n", ended ? "killed" : "alive", pid);
  return ended ? 0 : 2;
}

// Starts a command line the way the program runs its module tool (hidden, in a new
// console) COUNT times and waits for each; prints the mean time per run.
// Starts a command line as the module-tool runner does (hidden, in a new console) and waits
// for it; false when it cannot be started.
bool SpawnAndWait(const std::string& command) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION pi{};
  std::vector<char> line(command.begin(), command.end());
  line.push_back(0);
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &si,
                      &pi))
    return false;
  WaitForSingleObject(pi.hProcess, INFINITE);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

double MillisecondsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER freq, now;
  QueryPerformanceFrequency(&freq);
  QueryPerformanceCounter(&now);
  return (now.QuadPart - start.QuadPart) * 1000.0 / freq.QuadPart;
}

int CmdSpawnTime(const Args& a) {
  if (a.positional.size() < 2) return 2;
  int count = std::atoi(a.positional[0].c_str());
  std::string command = a.positional[1];
  for (size_t i = 2; i < a.positional.size(); ++i) command += " " + a.positional[i];
  LARGE_INTEGER t0;
  QueryPerformanceCounter(&t0);
  for (int i = 0; i < count; ++i)
    if (!SpawnAndWait(command)) return 2;
  double ms = MillisecondsSince(t0) / (count > 0 ? count : 1);
  std::printf("spawn runs=%d mean_ms=%.1f\n", count, ms);
  return 0;
}

// "spawn-list FILE WAIT_MS": the command lines of FILE, one a line, each started as by
// spawn-time and followed by a wait of WAIT_MS, one after the other; prints the whole time.
int CmdSpawnList(const Args& a) {
  if (a.positional.size() < 2) return 2;
  std::FILE* file = std::fopen(a.positional[0].c_str(), "r");
  if (!file) return 2;
  std::vector<std::string> commands;
  char text[1024];
  while (std::fgets(text, sizeof text, file)) {
    std::string line(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) commands.push_back(line);
  }
  std::fclose(file);
  const DWORD waitMs = static_cast<DWORD>(std::atol(a.positional[1].c_str()));
  LARGE_INTEGER t0;
  QueryPerformanceCounter(&t0);
  for (const std::string& command : commands) {
    if (!SpawnAndWait(command)) return 2;
    Sleep(waitMs);
  }
  std::printf("spawn-list runs=%zu total_ms=%.1f\n", commands.size(), MillisecondsSince(t0));
  return 0;
}

// Prints the metrics of a font as a program gets it: "font FACE HEIGHT WEIGHT", or the
// default font of a fresh window device context with "font --default".
int CmdFont(int argc, char** argv) {
  HWND w = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                         nullptr);
  HDC dc = GetDC(w);
  HFONT font = nullptr;
  bool useDefault = argc >= 3 && std::strcmp(argv[2], "--default") == 0;
  if (!useDefault) {
    if (argc < 5) return 2;
    font = CreateFontA(std::atoi(argv[3]), 0, 0, 0, std::atoi(argv[4]), 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                       argv[2]);
    SelectObject(dc, font);
  }
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  char face[LF_FACESIZE] = "";
  GetTextFaceA(dc, sizeof face, face);
  SIZE letters{};
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint32A(dc, alphabet, 52, &letters);
  std::printf(
      "font face=%s height=%ld ascent=%ld descent=%ld external_leading=%ld internal_leading=%ld "
      "ave_width=%ld max_width=%ld alphabet_width=%ld\n",
      Quote(face).c_str(), tm.tmHeight, tm.tmAscent, tm.tmDescent, tm.tmExternalLeading, tm.tmInternalLeading,
      tm.tmAveCharWidth, tm.tmMaxCharWidth, letters.cx);
  for (int i = 5; i < argc; ++i) {
    SIZE s{};
    GetTextExtentPoint32A(dc, argv[i], static_cast<int>(std::strlen(argv[i])), &s);
    std::printf("extent width=%ld height=%ld text=%s\n", s.cx, s.cy, Quote(argv[i]).c_str());
  }
  ReleaseDC(w, dc);
  if (font != nullptr) DeleteObject(font);
  DestroyWindow(w);
  return 0;
}

// A key of "type": "return", "escape", "space", "down", "f4", "f10" or one letter or digit; -1
// for none.
int VirtualKeyOf(const std::string& name) {
  if (name == "return") return VK_RETURN;
  if (name == "escape") return VK_ESCAPE;
  if (name == "space") return VK_SPACE;
  if (name == "down") return VK_DOWN;
  if (name == "f4") return VK_F4;
  if (name == "f10") return VK_F10;
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return std::toupper(static_cast<unsigned char>(name[0]));
  return -1;
}

void SendKey(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

// "type KEY...": presses and releases each key as the keyboard would, into whatever window
// has the keyboard focus; "alt+KEY" holds Alt meanwhile, "shift+KEY" Shift.
int CmdType(const Args& a) {
  for (const std::string& token : a.positional) {
    const bool alt = token.compare(0, 4, "alt+") == 0;
    const bool shift = token.compare(0, 6, "shift+") == 0;
    const int key = VirtualKeyOf(alt ? token.substr(4) : shift ? token.substr(6) : token);
    if (key < 0) return 2;
    const WORD held = alt ? VK_MENU : VK_SHIFT;
    if (alt || shift) SendKey(held, false);
    SendKey(static_cast<WORD>(key), false);
    SendKey(static_cast<WORD>(key), true);
    if (alt || shift) SendKey(held, true);
    std::printf("typed key=%s\n", token.c_str());
  }
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: wintest COMMAND ...\n"
               "  list | foreground\n"
               "  wait-window TITLE | wait-gone TITLE | texts TITLE   [--class C] [--timeout MS]\n"
               "  command TITLE ID | click TITLE ID | close TITLE\n"
               "  mouse TITLE move|ldown|lup|rdown|rup X Y [EVENT X Y ...]   (posted to the window)\n"
               "  input TITLE move|ldown|lup|rdown|rup X Y [EVENT X Y ...]   (given as the mouse gives it)\n"
               "  type KEY... (return, escape, space, down, f4, f10, a letter or digit; alt+KEY, shift+KEY)\n"
               "  screenshot TITLE FILE.bmp | count-colour TITLE L T R B RRGGBB TOLERANCE\n"
               "  wait-colour TITLE L T R B RRGGBB TOLERANCE MIN [--timeout MS]\n"
               "              [--abort-title T [--abort-class C]]   (exit 3 when that window shows)\n"
               "  run PROGRAM | kill PID | spawn-time COUNT COMMAND-LINE... | spawn-list FILE WAIT_MS\n"
               "  decoy TITLE MS | font FACE HEIGHT WEIGHT [TEXT...] | font --default\n"
               "every search by TITLE takes [--pid PID]...: only the windows of those processes\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string cmd = argv[1];
  Args a = ParseArgs(argc, argv);
  int rc;
  if (cmd == "list")
    rc = CmdList();
  else if (cmd == "foreground")
    rc = CmdForeground();
  else if (cmd == "font")
    rc = CmdFont(argc, argv);
  else if (a.positional.empty())
    rc = Usage();
  else if (cmd == "wait-window")
    rc = CmdWaitWindow(a);
  else if (cmd == "wait-gone")
    rc = CmdWaitGone(a);
  else if (cmd == "texts")
    rc = CmdTexts(a);
  else if (cmd == "command")
    rc = CmdCommand(a);
  else if (cmd == "click")
    rc = CmdClick(a);
  else if (cmd == "close")
    rc = CmdClose(a);
  else if (cmd == "input")
    rc = CmdInput(a);
  else if (cmd == "mouse")
    rc = CmdMouse(a);
  else if (cmd == "type")
    rc = CmdType(a);
  else if (cmd == "decoy")
    rc = CmdDecoy(a);
  else if (cmd == "screenshot")
    rc = CmdScreenshot(a);
  else if (cmd == "count-colour")
    rc = CmdCountColour(a);
  else if (cmd == "wait-colour")
    rc = CmdWaitColour(a);
  else if (cmd == "spawn-time")
    rc = CmdSpawnTime(a);
  else if (cmd == "spawn-list")
    rc = CmdSpawnList(a);
  else if (cmd == "run")
    rc = CmdRun(a);
  else if (cmd == "kill")
    rc = CmdKill(a);
  else
    rc = Usage();
  std::fflush(stdout);
  return rc;
}
