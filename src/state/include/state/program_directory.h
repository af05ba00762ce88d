#ifndef LUMORA_STATE_PROGRAM_DIRECTORY_H
#define LUMORA_STATE_PROGRAM_DIRECTORY_H

#include <cstddef>
#include <string>

// Makes the directory of the program file (trailing backslash included) the current directory.
// Failures are ignored. Called at start-up and again before the work files are touched, since
// an Open dialog may have moved the current directory.
// Native builds have no program file to ask: the directory is the one PinProgramDirectory named.
void SetProgramDirectory();

// The program directory's full path with its trailing separator; empty when unknown.
std::string ProgramDirectoryPath();

// Native builds only: names the program directory.
void PinProgramDirectory(const char* path);

// Length of path's directory part: up to and including its last backslash; 0 without one.
size_t DirectoryPartLength(const char* path);

#endif
