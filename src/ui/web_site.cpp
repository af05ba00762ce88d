#include "ui/web_site.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "state/settings.h"
#include "ui/explorer.h"
#include "ui/message_box.h"

namespace {
constexpr char kBrowserCommand[] = "explorer ";
constexpr char kWebSiteFailedFormat[] =
    "Connect to WebSite failed !\nNo web browser could be started. Please open %s in your web browser.";
constexpr char kUrlHandlerKey[] = "http\\shell\\open\\command";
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
}  // namespace

void OpenWebSite() {
  if (StartMaximized(BrowserCommandLine(), kBrowserFailureWaitMs)) return;
  char message[256];
  std::snprintf(message, sizeof message, kWebSiteFailedFormat, kWebSiteAddress);
  ShowError(nullptr, message);
}
