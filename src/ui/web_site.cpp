#include "ui/web_site.h"

#include "state/settings.h"
#include "ui/explorer.h"
#include "ui/message_box.h"

namespace {
constexpr char kWebSiteFailedMessage[] = "Connect to WebSite failed !";
}  // namespace

void OpenWebSite() {
  if (!StartExplorer(kWebSiteAddress)) ShowError(nullptr, kWebSiteFailedMessage);
}
