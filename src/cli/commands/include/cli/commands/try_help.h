// The manual page of lumora-rom try.
#ifndef LUMORA_CLI_COMMANDS_TRY_HELP_H
#define LUMORA_CLI_COMMANDS_TRY_HELP_H

extern const char kTryHelp[];

#endif
