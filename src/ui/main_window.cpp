#include "ui/main_window.h"

#include <windowsx.h>

#include "commands/dual_bios_switch.h"
#include "commands/flash_roms.h"
#include "commands/start_up.h"
#include "commands/update_to_bios.h"
#include "resource.h"
#include "rom/rom_select.h"
#include "state/loaded_file.h"
#include "state/process.h"
#include "state/program_directory.h"
#include "state/program_state.h"
#include "state/work_files.h"
#include "ui/about_dialog.h"
#include "ui/buttons.h"
#include "ui/context_menu.h"
#include "ui/input_guard.h"
#include "ui/load_image.h"
#include "ui/message_box.h"
#include "ui/program_board.h"
#include "ui/repaint.h"
#include "ui/restart.h"
#include "ui/status_panel.h"
#include "ui/ui_texts.h"
#include "ui/web_site.h"
#include "ui/window_host.h"
#include "ui/window_resources.h"

namespace {

LRESULT OnCreate(HWND window) {
  CAnyForm& skin = SkinForm();
  skin.SetMaskColor(kMaskRed, kMaskGreen, kMaskBlue);
  skin.LoadImageA(gInstance, window, IDB_SKIN);
  LoadButtonBitmaps();
  HDC dc = GetDC(window);
  ShowWindow(window, SW_SHOW);  // on the screen during the long rest of the creation
  CreateDrawingResources(dc);
  ReleaseDC(window, dc);
  RepaintNow(window);
  const BusyScope busy;
  WindowHost host(window);
  RunStartUp(host, ProgramBoard());
  return 0;
}

POINT ClientPoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// The body drags the window; over the body every lit button goes idle.
LRESULT OnNcHitTest(HWND window, WPARAM wParam, LPARAM lParam) {
  POINT point = ClientPoint(lParam);
  ScreenToClient(window, &point);
  if (FindButton(point) >= 0) return DefWindowProcA(window, WM_NCHITTEST, wParam, lParam);
  SendMessageA(window, WM_MOUSEMOVE, wParam, MAKELPARAM(point.x, point.y));
  return HTCAPTION;
}

void MarkClicked(HWND window, int button) {
  Button& b = gWindowResources.buttons[button];
  if (b.state == kButtonClicked) return;
  b.state = kButtonClicked;
  RequestRepaint(window);
}

// One button's action, from the mouse or the keyboard; nothing while the program is busy.
void RunButton(HWND window, int button) {
  if (IsBusy() || button < 0) return;
  if (button == kButtonExit) {
    SelectRom(1);  // ROM 1 is live when the program ends, whatever the result
    MarkClicked(window, button);
    DestroyWindow(window);
    return;
  }
  MarkClicked(window, button);
  const BusyScope busy;
  SetProgramDirectory();  // an Open dialog of an earlier command may have moved the current directory
  WindowHost host(window);
  switch (button) {
    case kButtonLoadImage:
      LoadSkinImage(window);
      break;
    case kButtonUpdate:
      RunUpdateToBios(host, ProgramBoard(), gLoadedFile);
      break;
    case kButtonBastion:
      if (const std::optional<ConfirmedPlan> plan = RunDualBiosSwitch(host, ProgramBoard()))
        FlashRoms(host, ProgramBoard(), *plan);
      break;
    case kButtonWebSite:
      OpenWebSite();
      break;
    case kButtonAbout:
      ShowAboutDialog(window);
      break;
  }
}

void OnLButtonUp(HWND window, LPARAM lParam) { RunButton(window, FindButton(ClientPoint(lParam))); }

constexpr WPARAM kEscapeChar = 0x1B;

// A character typed alone or with Alt: an access key presses its button, Escape is Exit.
bool OnChar(HWND window, WPARAM character) {
  const int button =
      character == kEscapeChar ? kButtonExit : FindButtonByKey(static_cast<char>(character & 0xFF));
  if (button < 0) return false;
  RunButton(window, button);
  return true;
}

// The context menu: right click (over the body, which answers as caption, it arrives
// non-client), Shift+F10 and the menu key, and a WM_CONTEXTMENU from any other source.
LRESULT OnContextMenu(HWND window, LPARAM lParam) {
  ShowContextMenu(window, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  return 0;
}

// A right press on the body (caption to the system) is taken here: the default handling holds
// the mouse until the release and eats it, hit-testing it without this window's answer, so
// no menu would follow. Left alone, the release comes as WM_NCRBUTTONUP.
LRESULT OnNcRightButtonDown(HWND window, UINT message, WPARAM hitTest, LPARAM lParam) {
  if (hitTest == HTCAPTION) return 0;
  return DefWindowProcA(window, message, hitTest, lParam);
}

LRESULT OnRightButtonUp(HWND window, LPARAM lParam, bool client) {
  POINT point = ClientPoint(lParam);
  if (client) ClientToScreen(window, &point);
  ShowContextMenu(window, point);
  return 0;
}

// Shift+F10 and the menu key: handled here, since not every system's default handling makes
// them a WM_CONTEXTMENU for a window without a system menu.
bool IsContextMenuKey(WPARAM key) {
  return key == VK_APPS || (key == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000));
}

LRESULT OnDestroy(HWND window) {
  SetProgramDirectory();
  FreeButtonResources();
  DeleteWorkFiles();
  if (gRebootFlag) OfferRestart(window);
  PostQuitMessage(0);
  return 0;
}

// The skin's size, from a copy of its bitmap; zero when it cannot be read.
SIZE SkinSize(HINSTANCE instance) {
  SIZE size = {};
  HBITMAP skin = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_SKIN));
  BITMAP info = {};
  if (skin && GetObjectA(skin, sizeof info, &info)) size = {info.bmWidth, info.bmHeight};
  if (skin) DeleteObject(skin);
  return size;
}
}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinForm();  // made with the first message
  switch (message) {
    case WM_CREATE:
      return OnCreate(window);
    case WM_ERASEBKGND:
      return 0;  // every paint covers the whole window
    case WM_PAINT:
      PaintMainWindow(window);
      return 0;
    case WM_NCHITTEST:
      return OnNcHitTest(window, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
      LightButtons(window, ClientPoint(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(window, lParam);
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      if (OnChar(window, wParam)) return 0;
      break;
    case WM_CLOSE:  // Alt+F4 and the system's close: the Exit button's way out, ROM 1 live
      RunButton(window, kButtonExit);
      return 0;
    case WM_CONTEXTMENU:
      return OnContextMenu(window, lParam);
    case WM_NCRBUTTONDOWN:
      return OnNcRightButtonDown(window, message, wParam, lParam);
    case WM_NCRBUTTONUP:
      return OnRightButtonUp(window, lParam, false);
    case WM_RBUTTONUP:
      return OnRightButtonUp(window, lParam, true);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (!IsContextMenuKey(wParam)) break;
      ShowContextMenu(window, {-1, -1});
      return 0;
    case WM_DESTROY:
      return OnDestroy(window);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

ATOM RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = gWindowClassName;
  return RegisterClassExA(&windowClass);
}

int CreateMainWindow(HINSTANCE instance, int showState) {
  gInstance = instance;
  const SIZE skin = SkinSize(instance);
  if (skin.cx == 0 || skin.cy == 0) {
    // The skin is the program's own resource: without it there is no window to show.
    ShowPlain(nullptr, kSkinSizeUnknownText, kSkinSizeUnknownText);
    return 0;
  }
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2 - skin.cx / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2 - skin.cy / 2;
  HWND window = CreateWindowExA(0, gWindowClassName, gWindowTitle, WS_POPUP, x, y, skin.cx, skin.cy, nullptr,
                                nullptr, instance, nullptr);
  if (!window || !IsWindow(window)) return 0;
  ShowWindow(window, showState);
  UpdateWindow(window);
  return 1;
}
