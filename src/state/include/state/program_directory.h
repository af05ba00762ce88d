#ifndef LUMORA_STATE_PROGRAM_DIRECTORY_H
#define LUMORA_STATE_PROGRAM_DIRECTORY_H

#include <cstddef>
#include <string>

// Makes the directory of the program file (trailing backslash included) the current directory.
// Failures are ignored. Called at start-up, once at the start of each command of the window and
// after an Open dialog, which may move the current directory; the commands then work in it.
// A directory named by PinProgramDirectory takes the place of the program file's: native builds
// have no program file to ask, and the command line for ROM files works in a folder of its own.
void SetProgramDirectory();

// The program directory's full path with its trailing separator; empty when unknown.
std::string ProgramDirectoryPath();

// Names the program directory in place of the program file's.
void PinProgramDirectory(const char* path);

// Length of path's directory part: up to and including its last backslash; 0 without one.
size_t DirectoryPartLength(const char* path);

#endif
