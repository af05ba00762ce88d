#ifndef LUMORA_UI_WEB_SITE_H
#define LUMORA_UI_WEB_SITE_H

// Runs "explorer " with the maker's web site address, maximised, without waiting for it.
// Shows "Connect to WebSite failed !" (no owner) when the process cannot be started.
void OpenWebSite();

#endif
