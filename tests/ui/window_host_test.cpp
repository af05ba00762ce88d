#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "commands/picture_check.h"
#include "image/image_texts.h"
#include "picture/picture_verdict.h"
#include "ui/message_box.h"
#include "ui/window_host.h"

namespace {

namespace text = image_text;

// Made by make_bitmaps.sh, relative to the test's working directory.
std::string Picture(const char* name) { return std::string("bitmaps\\") + name; }

// The size Update measures is the one Load Image's verdict measured: the picture decoder's,
// also for the bitmaps that the platform's own loading would take (top-down.bmp, depth2.bmp).
TEST(WindowHost, MeasuresBitmapsAsTheVerdictDoes) {
  struct BitmapCase {
    const char* file;
    bool loads;
    int width;
    int height;
  };
  const BitmapCase cases[] = {
      {"depth1.bmp", true, 640, 480},    {"os2.bmp", true, 640, 480},     {"depth4.bmp", true, 640, 480},
      {"depth8.bmp", true, 640, 480},    {"rle8.bmp", true, 640, 480},    {"depth16.bmp", true, 640, 480},
      {"depth24.bmp", true, 640, 480},   {"depth32.bmp", true, 640, 480}, {"800x600.bmp", true, 800, 600},
      {"not-a-bitmap.bmp", false, 0, 0}, {"missing.bmp", false, 0, 0},    {"top-down.bmp", false, 0, 0},
      {"depth2.bmp", false, 0, 0},
  };
  for (const BitmapCase& c : cases) {
    SCOPED_TRACE(c.file);
    int width = -1;
    int height = -1;
    ASSERT_EQ(DecodedBitmapSize(Picture(c.file).c_str(), &width, &height), c.loads);
    if (c.loads) {
      EXPECT_EQ(width, c.width);
      EXPECT_EQ(height, c.height);
    }
  }
}

// A message box of this process, as the user would see it, closed again with OK.
struct SeenBox {
  bool seen = false;
  std::string caption;
  std::string text;
  HWND owner = nullptr;
  HICON icon = nullptr;
};

BOOL CALLBACK FindOwnBox(HWND window, LPARAM found) {
  char className[16];
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() && GetClassNameA(window, className, sizeof className) &&
      std::string(className) == "#32770" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

constexpr int kMessageTextId = 0xFFFF;
constexpr int kMessageIconId = 0x0440;

struct Watch {
  HANDLE done;  // set once the check has returned
  SeenBox seen;
};

DWORD WINAPI CloseTheBox(void* parameter) {
  Watch* watch = static_cast<Watch*>(parameter);
  do {
    HWND box = nullptr;
    EnumWindows(FindOwnBox, reinterpret_cast<LPARAM>(&box));
    if (box) {
      SeenBox& seen = watch->seen;
      char buffer[512];
      seen.seen = true;
      GetWindowTextA(box, buffer, sizeof buffer);
      seen.caption = buffer;
      GetDlgItemTextA(box, kMessageTextId, buffer, sizeof buffer);
      seen.text = buffer;
      seen.owner = GetWindow(box, GW_OWNER);
      seen.icon = reinterpret_cast<HICON>(SendDlgItemMessageA(box, kMessageIconId, STM_GETICON, 0, 0));
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
  } while (WaitForSingleObject(watch->done, 20) == WAIT_TIMEOUT);
  return 0;
}

// Runs the check while a second thread reads and closes the message box it shows, if any.
int CheckWatchingForABox(HWND owner, const char* path, const char* fileName, SeenBox* seen) {
  Watch watch;
  watch.done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE watcher = CreateThread(nullptr, 0, CloseTheBox, &watch, 0, nullptr);
  WindowHost host(owner);
  const int result = CheckPictureForUpdate(host, path, fileName);
  SetEvent(watch.done);
  WaitForSingleObject(watcher, INFINITE);
  CloseHandle(watcher);
  CloseHandle(watch.done);
  *seen = watch.seen;
  return result;
}

TEST(WindowHostPictureCheck, ShowsItsMessagesOwnedByTheWindow) {
  struct WindowCase {
    const char* file;
    const char* fileName;
    int result;
    const char* text;  // nullptr: no message box
    const char* caption;
    const char* icon;
  };
  const WindowCase cases[] = {
      {"depth8.bmp", "logo.bmp", 1, nullptr, nullptr, nullptr},
      {"depth24.bmp", "LOGO.BMP", 1, nullptr, nullptr, nullptr},
      {"800x600.bmp", "big.bmp", 0, text::kBitmapDimension, kErrorCaption, IDI_HAND},
      {"not-a-bitmap.bmp", "odd.bmp", 0, text::kBitmapNotLoaded, kErrorCaption, IDI_HAND},
      {"depth8.bmp", "logo.png", 0, text::kOnlyGifAndBmp, kErrorCaption, IDI_HAND},
      {"gif87a.gif", "old.gif", 0, text::kNotGif89a, kWarningCaption, IDI_EXCLAMATION},
  };
  HWND owner = CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(owner != nullptr);
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.file);
    SeenBox seen;
    EXPECT_EQ(CheckWatchingForABox(owner, Picture(c.file).c_str(), c.fileName, &seen), c.result);
    ASSERT_EQ(seen.seen, c.text != nullptr);
    if (!c.text) continue;
    EXPECT_EQ(seen.text, c.text);
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_EQ(seen.owner, owner);
    EXPECT_EQ(seen.icon, LoadIcon(nullptr, c.icon));
  }
  DestroyWindow(owner);
}

}  // namespace
