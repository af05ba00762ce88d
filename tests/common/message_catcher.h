// Win32 tests: reads the text of every message box the test's own thread shows and answers
// it at once, so that code under test that asks or warns runs on without a user.
#ifndef TESTS_COMMON_MESSAGE_CATCHER_H
#define TESTS_COMMON_MESSAGE_CATCHER_H

#include <windows.h>

#include <string>
#include <vector>

class MessageCatcher {
 public:
  // answer: the button id each box is closed with (IDOK, IDYES, IDNO).
  explicit MessageCatcher(int answer = IDOK) : answer_(answer) {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~MessageCatcher() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  MessageCatcher(const MessageCatcher&) = delete;
  MessageCatcher& operator=(const MessageCatcher&) = delete;

  std::vector<std::string> texts;  // each box's message, in order
  std::vector<std::string> captions;

 private:
  static constexpr int kMessageTextId = 0xFFFF;

  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && current_) {
      HWND box = reinterpret_cast<HWND>(wParam);
      char text[1024] = "";
      if (GetDlgItem(box, kMessageTextId) && GetDlgItemTextA(box, kMessageTextId, text, sizeof text)) {
        current_->texts.push_back(text);
        GetWindowTextA(box, text, sizeof text);
        current_->captions.push_back(text);
        PostMessageA(box, WM_COMMAND, current_->answer_, 0);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline MessageCatcher* current_ = nullptr;
  HHOOK hook_;
  int answer_;
};

#endif
