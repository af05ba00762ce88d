// The main window as the commands' host: message boxes owned by it, its dialogs, its paints and
// its topmost layer.
#ifndef LUMORA_UI_WINDOW_HOST_H
#define LUMORA_UI_WINDOW_HOST_H

#include <windows.h>

#include "commands/command_host.h"

class WindowHost : public CommandHost {
 public:
  explicit WindowHost(HWND window) : window_(window) {}
  // MessageBoxA owned by the window: "Error" with the stop icon, "Warning" with the
  // exclamation icon or "Note" with the information icon.
  void ShowMessage(const char* text, MessageKind kind) override;
  bool AskYesNo(const char* question) override;
  // The plan in a Yes/No box whose default button is No, after the queued input is dropped.
  bool ConfirmWrite(const char* plan) override;
  bool AskBeforeWrite(const char* question) override;
  int32_t ChooseTarget() override;
  int32_t ChooseSwitch() override;
  void ShowPhaseNow() override;
  void ShowPhaseLater() override;
  void ShowGauge() override;
  void SetTopmost(bool topmost) override;
  void CloseWindow() override;

 private:
  HWND window_;
};

#endif
