// The manual pages of lumora-rom and its commands.
#ifndef LUMORA_CLI_COMMANDS_HELP_TEXTS_H
#define LUMORA_CLI_COMMANDS_HELP_TEXTS_H

// The page of command ("info", "put", ...), or of lumora-rom itself for null; null for a
// command that does not exist.
const char* HelpText(const char* command);

#endif
