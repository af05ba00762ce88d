// The program's entry point: refuses a second copy, an unsupported Windows, a board of another
// maker (unless the dialog's override is used) and an active Hyper-Threading setup, builds the
// shared hardware objects, creates the main window and runs the message loop.
#include <windows.h>

#include <cstdio>

#include "KorvoCLibA.h"
#include "app/board_dialog.h"
#include "platform/hardware.h"
#include "resource.h"
#include "state/process.h"
#include "state/program_directory.h"
#include "state/work_files.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

namespace {
// Named events that mark a running copy; only the last one's creation status is looked at.
const char* const kInstanceEvents[] = {
    "Korvo.Forge.AP.Lumora.2.0000",
    "Korvo.Forge.AP.Lumora.2",
    "Korvo.Forge.AP.Lumora",
};

constexpr char kAlreadyRunningMessage[] = "Korvo Lumora had already running.";
constexpr char kPlatformMessage[] = "Sorry! Lumora supports Windows 98SE/ME/2000/XP only.";
constexpr char kHyperThreadingMessage[] =
    "Lumora detected CPU Hyper-Threading is enable, Lumora cannot run under CPU Hyper-Threading "
    "mode, please disable Hyper-Threading by BIOS and run Lumora again !";

constexpr int kHyperThreadingCmosIndex = 59;
constexpr BYTE kHyperThreadingCmosBit = 0x04;

// Creates the marker events (never closed: they live as long as the process). True when
// another copy had made them already.
bool AnotherCopyRuns() {
  DWORD lastStatus = 0;
  for (const char* name : kInstanceEvents) {
    CreateEventA(nullptr, FALSE, FALSE, name);
    lastStatus = GetLastError();
  }
  return lastStatus == ERROR_ALREADY_EXISTS;
}

// Brings the other copy's window to the front, or says that it runs when it has none yet.
void DeferToOtherCopy(HINSTANCE instance) {
  LoadStringA(instance, IDS_WINDOW_TITLE, gWindowTitle, kWindowTextSize);
  if (HWND other = FindWindowA(nullptr, gWindowTitle))
    SetForegroundWindow(other);
  else
    ShowWarning(nullptr, kAlreadyRunningMessage);
}

bool PlatformSupported(int platform) {
  return platform == COSInformation::kPlatformWin98SE || platform == COSInformation::kPlatformWinME ||
         platform == COSInformation::kPlatformWin2000 || platform == COSInformation::kPlatformWinXP;
}

// The library's driver lies in the program directory, which is current by now.
void DriverPath(char (&path)[MAX_PATH + 1]) {
  char directory[MAX_PATH + 1] = {};
  GetCurrentDirectoryA(MAX_PATH, directory);
  std::snprintf(path, sizeof path, "%s\\%s", directory, ShippedFiles::kDriver);
}

bool HyperThreadingActive(CCpu& cpu) {
  if (!(gCmos->ReadCMOS(kHyperThreadingCmosIndex) & kHyperThreadingCmosBit)) return false;
  return cpu.IsHyperThreadingCPU() != 0;
}

int RunMessageLoop() {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showState) {
  gInstance = instance;
  if (AnotherCopyRuns()) {
    DeferToOtherCopy(instance);
    return 0;
  }
  COSInformation os;
  if (!PlatformSupported(os.GetPlatformID())) {
    ShowError(nullptr, kPlatformMessage);
    return 0;
  }
  SetProgramDirectory();
  char driverPath[MAX_PATH + 1];
  DriverPath(driverPath);
  CreateHardwareObjects(driverPath);
  CCpu cpu;
  if (!gMbInformation->IsKorvoMb() && ShowBoardNotSupportedDialog(instance) != 0) return 0;
  if (HyperThreadingActive(cpu)) {
    ShowError(nullptr, kHyperThreadingMessage);
    return 0;
  }
  LoadStringA(instance, IDS_WINDOW_TITLE, gWindowTitle, kWindowTextSize);
  LoadStringA(instance, IDS_WINDOW_CLASS, gWindowClassName, kWindowTextSize);
  RegisterMainWindowClass(instance);
  if (!CreateMainWindow(instance, showState)) return 0;
  return RunMessageLoop();
}
