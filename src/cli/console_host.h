// The commands' host for lumora-rom: nothing is shown and nobody is asked; a message is kept
// to be told in one line, a question gets the answer the command line chose.
#ifndef LUMORA_CLI_CONSOLE_HOST_H
#define LUMORA_CLI_CONSOLE_HOST_H

#include <string>

#include "commands/command_host.h"
#include "state/program_state.h"

class ConsoleHost : public CommandHost {
 public:
  ConsoleHost(int32_t target, bool centre) : target_(target), centre_(centre) {}

  void ShowMessage(const char* text, MessageKind kind) override;
  bool LoadBitmapSize(const char* path, int* width, int* height) override;
  // Yes to the centring question when centring was chosen; No to any other question.
  bool AskYesNo(const char* question) override;
  bool ConfirmWrite(const char*) override { return false; }
  int32_t ChooseTarget() override { return target_; }
  int32_t ChooseSwitch() override { return kSwitchNone; }
  void ShowPhaseNow() override {}
  void ShowPhaseLater() override {}
  void ShowGauge() override {}
  void SetTopmost(bool) override {}
  void CloseWindow() override {}

  const std::string& message() const { return message_; }  // the first one kept

 private:
  int32_t target_;
  bool centre_;
  std::string message_;
};

#endif
