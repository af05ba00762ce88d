// lumora-rom runs the module tool as a call of its code in this process, not as a process of
// its own: under Windows each process costs a command interpreter, a console and a wait.
#ifndef LUMORA_CLI_TOOL_CALL_H
#define LUMORA_CLI_TOOL_CALL_H

#include <string>
#include <vector>

// One run of the tool on words, as the runner makes it: the report file, when given, is made
// afresh before the tool runs and takes what it writes on its standard output, as the command
// interpreter's redirection does (one that cannot be made stops the run with exit status 1); its
// standard error goes to this process's unless gToolErrorsDiscarded. Returns 1: a call always runs.
int CallModuleTool(const std::vector<std::string>& words, const char* reportFile, unsigned long* exitStatus);

// What the last call that did not end with exit status 0 said on its standard error, without
// the tool's name and the work file it names ("the picture does not shrink, ..."); empty when
// every call since ForgetToolRefusal ended well or said nothing.
std::string LastToolRefusal();
void ForgetToolRefusal();

// The refusal of an edit whose tool run or check failed: the tool's own reason when it gave one.
// notWritten names what is left unwritten ("bios-new.bin").
std::string ToolFailureLine(const std::string& notWritten);

#endif
