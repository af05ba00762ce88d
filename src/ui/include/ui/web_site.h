#ifndef LUMORA_UI_WEB_SITE_H
#define LUMORA_UI_WEB_SITE_H

// Opens the maker's web site in a new, maximised browser process, without waiting for it.
// Shows "Connect to WebSite failed !" (no owner) when the process cannot be started.
void OpenWebSite();

#endif
