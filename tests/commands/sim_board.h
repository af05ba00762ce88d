// The simulated board's portable core as the commands' Board, and a stand-in for the main
// window that records what the commands show and answers as the test chose.
#ifndef TESTS_COMMANDS_SIM_BOARD_H
#define TESTS_COMMANDS_SIM_BOARD_H

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bios_name.h"
#include "board.h"
#include "commands/board.h"
#include "commands/command_host.h"
#include "state/program_state.h"

// The identity as the board library tells it (the BIOS name from the live ROM); name reads can
// be made to fail.
class SimIdentity : public BoardIdentity {
 public:
  explicit SimIdentity(hwsim::Board& board) : board_(board) {}
  uint8_t AdditionalData(int index) override {
    const hwsim::BoardConfig& c = board_.Config();
    switch (index) {
      case 1:
        return c.fullscreenLogo ? 1 : 0;
      case 4:
        return static_cast<uint8_t>(c.senseLine);
      case 5:
        return static_cast<uint8_t>(c.toggleLine);
    }
    return 0xFF;
  }
  bool SupportsBastionBiosII() override { return board_.Config().dualRom; }
  bool SupportsPrism() override { return board_.Config().prism; }
  bool SupportsCadenza() override { return board_.Config().cadenza; }
  bool BiosText(int selector, char* buffer, int size) override {
    if (selector == nameFailsAt) return false;
    std::string model, version;
    hwsim::ReadBiosName(board_, model, version);
    const std::string& text = selector == 0 ? model : version;
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return true;
  }
  uint16_t PciVendor() override { return board_.Config().pciVendor; }

  int nameFailsAt = -1;  // the selector whose read fails

 private:
  hwsim::Board& board_;
};

class SimChip : public FlashChip {
 public:
  explicit SimChip(hwsim::Board& board) : board_(board) {}
  uint32_t StartAddress() override { return board_.StartAddress(); }
  uint32_t Size() override { return board_.Size(); }
  void EnableWrite() override { board_.SetWriteEnabled(true); }
  void DisableWrite() override { board_.SetWriteEnabled(false); }
  void EraseBlock(uint32_t address) override { board_.Erase(address, kEraseBlock); }
  void WritePiece(const uint8_t* data, uint32_t address) override { board_.Write(data, address); }
  bool ReadPiece(uint8_t* buffer, uint32_t address) override {
    return board_.Read(address, buffer, kFlashPiece);
  }

 private:
  hwsim::Board& board_;
};

// The GPIO lines; a ROM can be made to stay live whatever the toggle line does.
class SimLines : public RomLines {
 public:
  explicit SimLines(hwsim::Board& board) : board_(board) {}
  bool HasDualRom() override { return board_.Config().dualRom; }
  int ReadLine(int line) override { return board_.GpioLevel(line); }
  void EnableLine(int line) override { Drive(line, true); }
  void DisableLine(int line) override { Drive(line, false); }
  void BusDelay() override {}

  int stuckRom = 0;  // 1 or 2: while that ROM is live, the toggle line does nothing

 private:
  void Drive(int line, bool enabled) {
    if (stuckRom && board_.LiveRom() == stuckRom) return;
    board_.DriveGpio(line, enabled);
  }
  hwsim::Board& board_;
};

struct Shown {
  std::string text;
  MessageKind kind;
};

class RecordingHost : public CommandHost {
 public:
  void ShowMessage(const char* text, MessageKind kind) override { shown.push_back({text, kind}); }
  bool AskYesNo(const char* question) override {
    asked.push_back(question);
    return yes;
  }
  bool ConfirmWrite(const char* plan) override {
    plans.push_back(plan);
    return confirm;
  }
  // Answered as AskYesNo answers, and recorded apart: these must default to No in the window.
  bool AskBeforeWrite(const char* question) override {
    writeQuestions.push_back(question);
    return AskYesNo(question);
  }
  int32_t ChooseTarget() override { return target; }
  int32_t ChooseSwitch() override { return modeSwitch; }
  void ShowPhaseNow() override { phases.push_back(gUiPhase); }
  void ShowPhaseLater() override { phases.push_back(gUiPhase); }
  void ShowGauge() override { ++gaugePaints; }
  void SetTopmost(bool topmost) override {
    topmostDepth += topmost ? 1 : -1;
    if (topmostDepth > 0) everTopmost = true;
  }
  void CloseWindow() override { closed = true; }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Shown& s : shown) texts.push_back(s.text);
    return texts;
  }

  // Answers.
  bool yes = true;
  bool confirm = true;  // the write plan's answer
  int32_t target = kTargetNone;
  int32_t modeSwitch = kSwitchNone;
  // Records.
  std::vector<Shown> shown;
  std::vector<std::string> asked;
  std::vector<std::string> plans;
  std::vector<std::string> writeQuestions;
  std::vector<int32_t> phases;
  int gaugePaints = 0;
  int topmostDepth = 0;
  bool everTopmost = false;
  bool closed = false;
};

#endif
