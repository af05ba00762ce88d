// The one way a command talks to the user: the main window in the program, a recording stand-in
// in the native tests. The checks only answer; what their verdicts say is told through it.
#ifndef LUMORA_COMMANDS_COMMAND_HOST_H
#define LUMORA_COMMANDS_COMMAND_HOST_H

#include <cstdint>

#include "image/check_image.h"  // MessageKind

class CommandHost {
 public:
  virtual ~CommandHost() = default;
  // Shows text to the user: a failure, a refusal or a result worth knowing.
  virtual void ShowMessage(const char* text, MessageKind kind) = 0;
  // A question with Yes and No (caption "Note"); true for Yes.
  virtual bool AskYesNo(const char* question) = 0;
  // The write plan: Yes writes, No (the default button) changes nothing. Input queued before
  // it is shown must not answer it. True for Yes.
  virtual bool ConfirmWrite(const char* plan) = 0;
  // Any other question whose Yes leads to a ROM write (which ROM a restore writes, another
  // board's BIOS, the repair's source): caption "Note", Yes and No, No the default button and
  // focus; input queued before it is shown must not answer it. True for Yes.
  virtual bool AskBeforeWrite(const char* question) = 0;
  // The target dialog: a SkinTargetValue, kTargetNone when cancelled.
  virtual int32_t ChooseTarget() = 0;
  // The Bastion BIOS mode dialog: a ModeSwitchRequestValue, kSwitchNone when cancelled.
  virtual int32_t ChooseSwitch() = 0;
  // The window shows UiPhase and the gauge anew: painted at once, or with the next paint.
  virtual void ShowPhaseNow() = 0;
  virtual void ShowPhaseLater() = 0;
  // The gauge alone, painted at once: ProgressGauge has moved.
  virtual void ShowGauge() = 0;
  // Puts the window into, or takes it out of, the topmost layer; see TopmostScope.
  virtual void SetTopmost(bool topmost) = 0;
  // Destroys the main window: the program ends (after the clean-up and, with the reboot flag,
  // the restart offer).
  virtual void CloseWindow() = 0;
};

// The window topmost for a scope (every run of the module tool); out of that layer again on
// every way out of it.
class TopmostScope {
 public:
  explicit TopmostScope(CommandHost& host) : host_(host) { host_.SetTopmost(true); }
  ~TopmostScope() { host_.SetTopmost(false); }
  TopmostScope(const TopmostScope&) = delete;
  TopmostScope& operator=(const TopmostScope&) = delete;

 private:
  CommandHost& host_;
};

#endif
