// Starting another program for the user: the Explorer on a folder, a browser on a web address.
#ifndef LUMORA_UI_EXPLORER_H
#define LUMORA_UI_EXPLORER_H

#include <string>

// Runs commandLine maximized. False when it could not be started, or when it ended with a
// failure status within failureWaitMs (a program that cannot do its job ends at once; one
// that can keeps running or hands the job to a running copy and ends with success).
bool StartMaximized(std::string commandLine, unsigned long failureWaitMs = 0);

// Runs "explorer " with argument, maximized; false when it could not be started.
bool StartExplorer(const char* argument);

#endif
