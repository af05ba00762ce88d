#include "ui/web_site.h"

#include <windows.h>

#include <cstdio>

#include "state/settings.h"
#include "ui/message_box.h"

namespace {
constexpr char kBrowserCommand[] = "explorer ";
constexpr char kWebSiteFailedMessage[] = "Connect to WebSite failed !";
}  // namespace

void OpenWebSite() {
  char commandLine[MAX_PATH];
  std::snprintf(commandLine, sizeof commandLine, "%s%s", kBrowserCommand, kWebSiteAddress);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_RUNFULLSCREEN;
  startup.wShowWindow = SW_SHOWMAXIMIZED;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ShowError(nullptr, kWebSiteFailedMessage);
    return;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}
