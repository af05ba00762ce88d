#include "ui/window_host.h"

#include "rom/gauge_rule.h"
#include "state/program_state.h"
#include "ui/bastion_dialog.h"
#include "ui/input_guard.h"
#include "ui/message_box.h"
#include "ui/repaint.h"
#include "ui/target_dialog.h"

void WindowHost::ShowMessage(const char* text, MessageKind kind) {
  switch (kind) {
    case MessageKind::kWarning:
      ShowWarning(window_, text);
      break;
    case MessageKind::kInformation:
      ShowInformation(window_, text);
      break;
    case MessageKind::kError:
      ShowError(window_, text);
      break;
  }
}

bool WindowHost::AskYesNo(const char* question) {
  DropQueuedInput();
  return ::AskYesNo(window_, question);
}

bool WindowHost::ConfirmWrite(const char* plan) {
  DropQueuedInput();  // a key pressed during the long steps before must not answer it
  return AskYesNoDefaultNo(window_, plan);
}

bool WindowHost::AskBeforeWrite(const char* question) {
  DropQueuedInput();
  return AskYesNoDefaultNo(window_, question);
}

int32_t WindowHost::ChooseTarget() {
  DropQueuedInput();
  ShowTargetDialog(window_);
  return gSkinTarget;
}

int32_t WindowHost::ChooseSwitch() {
  DropQueuedInput();
  ShowBastionModeDialog(window_);
  return gModeSwitchRequest;
}

void WindowHost::ShowPhaseNow() { RepaintNow(window_); }

void WindowHost::ShowPhaseLater() { RequestRepaint(window_); }

void WindowHost::ShowGauge() {
  const RECT gauge = {kGaugeLeft, kGaugeTop, kGaugeRight, kGaugeBottom};
  RepaintNow(window_, gauge);
}

void WindowHost::SetTopmost(bool topmost) {
  SetWindowPos(window_, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void WindowHost::CloseWindow() { DestroyWindow(window_); }
