// The update's check of the picture file as it is now, told to the user.
#ifndef LUMORA_COMMANDS_PICTURE_CHECK_H
#define LUMORA_COMMANDS_PICTURE_CHECK_H

#include "commands/command_host.h"

// Runs the picture check on the file at path (displayed as fileName), a BMP measured as Load
// Image's verdict measured it. Its diagnostic lines go to standard output, a refusal's message
// to the user. Returns 1 if accepted, 0 otherwise.
int CheckPictureForUpdate(CommandHost& host, const char* path, const char* fileName);

#endif
