// Helpers for tests that open the program's dialogs under Wine: an owner window, driving a
// modal dialog from a hook, and comparing it with its template. For the dialog tests of this
// folder.
#ifndef LUMORA_TESTS_UI_DIALOG_DRIVER_H
#define LUMORA_TESTS_UI_DIALOG_DRIVER_H

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "state/process.h"
#include "state/program_state.h"

// The program's instance (whose resources hold the templates) and a visible stand-in for the
// main window, off the screen's centre, so that centring on it differs from centring on the
// screen; the space table as before the analysis.
class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    gInstance = GetModuleHandleA(nullptr);
    owner_ = CreateWindowA("STATIC", "main", WS_POPUP | WS_VISIBLE, 40, 30, 516, 383, nullptr, nullptr,
                           nullptr, nullptr);
    gSpaceTable = {};
  }
  void TearDown() override { DestroyWindow(owner_); }
  HWND owner_ = nullptr;
};

// Runs `drive` on the first dialog this thread activates (after its WM_INITDIALOG).
class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(HWND)> drive) : drive_(std::move(drive)) {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~DialogDriver() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;
  bool ran = false;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && current_ && !current_->ran) {
      char cls[16] = "";
      GetClassNameA(reinterpret_cast<HWND>(wParam), cls, sizeof cls);
      if (std::string(cls) == "#32770") {
        current_->ran = true;
        current_->drive_(reinterpret_cast<HWND>(wParam));
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline DialogDriver* current_ = nullptr;
  std::function<void(HWND)> drive_;
  HHOOK hook_;
};

inline std::string Caption(HWND dialog) {
  char text[64] = "";
  GetWindowTextA(dialog, text, sizeof text);
  return text;
}

// Sends the dialog a button's command once the driver has returned.
inline void PostCommand(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

struct TemplateControl {
  int id;
  const char* text;
  RECT units;  // left, top, width, height in dialog units
};

// Every control of the template with its text sits where the dialog units put it.
inline void ExpectControls(HWND dialog, const std::vector<TemplateControl>& controls) {
  for (const TemplateControl& c : controls) {
    SCOPED_TRACE(c.text);
    HWND control = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char text[512] = "";
      GetWindowTextA(child, text, sizeof text);
      if ((GetDlgCtrlID(child) & 0xFFFF) == (c.id & 0xFFFF) && std::string(text) == c.text) control = child;
    }
    ASSERT_NE(control, nullptr);
    // The dialog manager maps the position and the size each on its own.
    RECT mapped = c.units;
    MapDialogRect(dialog, &mapped);
    RECT got;
    GetWindowRect(control, &got);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&got), 2);
    EXPECT_EQ(got.left, mapped.left);
    EXPECT_EQ(got.top, mapped.top);
    EXPECT_EQ(got.right, mapped.left + mapped.right);
    EXPECT_EQ(got.bottom, mapped.top + mapped.bottom);
  }
}

inline void ExpectCentredOn(HWND dialog, HWND owner) {
  RECT d, o;
  GetWindowRect(dialog, &d);
  GetWindowRect(owner, &o);
  EXPECT_EQ(d.left, o.left + (o.right - o.left) / 2 - (d.right - d.left) / 2);
  EXPECT_EQ(d.top, o.top + (o.bottom - o.top) / 2 - (d.bottom - d.top) / 2);
}

#endif
