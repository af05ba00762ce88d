// The lumora-rom commands; each reads argv from first on and answers its exit status.
#ifndef LUMORA_CLI_COMMANDS_CLI_COMMANDS_H
#define LUMORA_CLI_COMMANDS_CLI_COMMANDS_H

int RunInfo(int argc, char** argv, int first);
int RunCheck(int argc, char** argv, int first);
int RunPut(int argc, char** argv, int first);
int RunExtract(int argc, char** argv, int first);
int RunUpgrade(int argc, char** argv, int first);
int RunRestore(int argc, char** argv, int first);
int RunRead(int argc, char** argv, int first);
int RunWrite(int argc, char** argv, int first);
int RunTry(int argc, char** argv, int first);

#endif
