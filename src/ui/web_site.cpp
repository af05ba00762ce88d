#include "ui/web_site.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "state/settings.h"
#include "ui/message_box.h"

namespace {
constexpr char kBrowserCommand[] = "explorer ";
constexpr char kWebSiteFailedFormat[] =
    "Connect to WebSite failed !\nNo web browser could be started. Please open %s in your web browser.";
constexpr char kUrlHandlerKey[] = "http\\shell\\open\\command";
// A browser that cannot show the page ends at once with a failure; one that can keeps running
// or hands the page to a running copy and ends with success.
constexpr DWORD kBrowserFailureWaitMs = 3000;

// The command line that opens the address with the system's handler of web addresses, or the
// shell's command line when none is registered.
std::string BrowserCommandLine() {
  char command[MAX_PATH * 2] = "";
  LONG size = sizeof command;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, kUrlHandlerKey, command, &size) != ERROR_SUCCESS || !command[0])
    return std::string(kBrowserCommand) + kWebSiteAddress;
  std::string line = command;
  const size_t placeholder = line.find("%1");
  if (placeholder == std::string::npos) return line + " " + kWebSiteAddress;
  return line.replace(placeholder, 2, kWebSiteAddress);
}

bool StartBrowser() {
  std::string line = BrowserCommandLine();
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_RUNFULLSCREEN;
  startup.wShowWindow = SW_SHOWMAXIMIZED;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  DWORD exitCode = 0;
  const bool failed = WaitForSingleObject(process.hProcess, kBrowserFailureWaitMs) == WAIT_OBJECT_0 &&
                      GetExitCodeProcess(process.hProcess, &exitCode) && exitCode != 0;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return !failed;
}
}  // namespace

void OpenWebSite() {
  if (StartBrowser()) return;
  char message[256];
  std::snprintf(message, sizeof message, kWebSiteFailedFormat, kWebSiteAddress);
  ShowError(nullptr, message);
}
