// Starting the Explorer on a web address or a folder.
#ifndef LUMORA_UI_EXPLORER_H
#define LUMORA_UI_EXPLORER_H

// Runs "explorer " with argument, maximized; false when it could not be started.
bool StartExplorer(const char* argument);

#endif
