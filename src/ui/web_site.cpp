#include "ui/web_site.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "state/settings.h"
#include "ui/explorer.h"
#include "ui/message_box.h"
#include "ui/ui_texts.h"

void OpenWebSite() {
  // The Explorer hands the address to the browser; the program does not wait for either.
  if (StartExplorer(kWebSiteAddress)) return;
  char message[256];
  std::snprintf(message, sizeof message, kWebSiteFailedFormat, kWebSiteAddress);
  ShowError(nullptr, message);
}
