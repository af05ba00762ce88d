// Starting another program for the user: the Explorer on a folder, a browser on a web address.
#ifndef LUMORA_UI_EXPLORER_H
#define LUMORA_UI_EXPLORER_H

#include <string>

// Runs commandLine maximized, without waiting for it; false when it could not be started.
bool StartMaximized(std::string commandLine);

// Runs "explorer " with argument, maximized; false when it could not be started.
bool StartExplorer(const char* argument);

#endif
