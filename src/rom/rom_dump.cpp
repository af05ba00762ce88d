#include "rom/rom_dump.h"

#include "state/program_state.h"
#include "state/work_files.h"
#include "platform/hardware.h"
#include "rom/gauge.h"
#include "rom/gauge_rule.h"
#include "rom/rom_messages.h"
#include "rom/rom_select.h"
#include "skin/rom_analysis.h"
#include "ui/message_box.h"
#include "ui/repaint.h"

namespace {
constexpr DWORD kPieceSize = 16;
constexpr int kLogoFlagIndex = 1;
constexpr BYTE kLogoFlagBit = 0x01;
constexpr int kSenseLineIndex = 4;
constexpr int kToggleLineIndex = 5;
constexpr BYTE kLineNumberMask = 0x3F;

}  // namespace

uint32_t ReadRomFeatures() {
  gBoardFeatures.fullScreenLogo = gMbInformation->GetAddData(kLogoFlagIndex) & kLogoFlagBit;
  if (gMbInformation->SupportBastionBiosII()) {
    gBoardFeatures.dualRomUsable = 1;
    gBoardFeatures.senseLine = gMbInformation->GetAddData(kSenseLineIndex) & kLineNumberMask;
    gBoardFeatures.toggleLine = gMbInformation->GetAddData(kToggleLineIndex) & kLineNumberMask;
    return kGaugeStepTwoRoms;
  }
  gBoardFeatures.dualRomUsable = 0;
  return kGaugeStepOneRom;
}

namespace {

// ROM 2: select, dump, probe, then back to ROM 1. Returns 0 when it destroyed the window.
int DumpSecondRom(HWND window, uint32_t step) {
  if (!SelectRom(2)) {
    ShowError(window, kRom2NotLiveMessage);
    SelectRom(1);
    DestroyWindow(window);
    return 0;
  }
  DumpRom(window, WorkFiles::kRom2Image, kGaugeBaseSecondRom, step);
  gUiPhase = kPhaseResolvingRom2;
  RepaintNow(window);
  if (!ProbeRomImages(window, 2)) return 0;
  if (!SelectRom(1)) {
    ShowError(window, kRom1NotLiveAgainMessage);
    DestroyWindow(window);
    return 0;
  }
  return 1;
}
}  // namespace

void DumpRom(HWND window, const char* fileName, uint32_t base, uint32_t step) {
  DWORD address = gBiosRom->GetStartAddress();
  HANDLE file = CreateFileA(fileName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  for (DWORD offset = 0, size; offset < (size = gBiosRom->GetSize()); offset += kPieceSize) {
    BYTE piece[kPieceSize];
    gBiosRom->Read(piece, address, kPieceSize);
    DWORD written = 0;
    WriteFile(file, piece, kPieceSize, &written, nullptr);
    address += kPieceSize;
    AdvanceGauge(window, offset, size, base, step);
  }
  CloseHandle(file);
}

int RunDumpSequence(HWND window) {
  const uint32_t step = ReadRomFeatures();
  SelectRom(1);  // not looked at: the dump reads whatever ROM is live
  DumpRom(window, WorkFiles::kRom1Image, kGaugeBaseFirstRom, step);
  if (gMbInformation->SupportBastionBiosII() && !DumpSecondRom(window, step)) return 0;
  if (!ProbeRomImages(window, 1)) return 0;
  BuildSpaceTable(window);
  gUiPhase = kPhaseReady;
  RequestRepaint(window);
  return 1;
}
