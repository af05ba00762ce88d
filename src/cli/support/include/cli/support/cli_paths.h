// The few folder and path services lumora-rom needs, on the system's own calls: the Win32
// console build must import nothing that Windows 98 SE lacks, which rules out the C++ library's
// filesystem there.
#ifndef LUMORA_CLI_SUPPORT_CLI_PATHS_H
#define LUMORA_CLI_SUPPORT_CLI_PATHS_H

#include <string>

// The full path of a path given relative to the current folder (kept as given when absolute).
std::string FullPath(const std::string& path);

// The folder part of a full path, without the trailing separator.
std::string FolderOfPath(const std::string& path);

bool IsFolder(const std::string& path);

// The running program's own file; empty when unknown.
std::string ProgramFilePath();

// The system's temporary folder (TMPDIR or /tmp; TEMP on Windows), without a trailing separator.
std::string TemporaryFolder();

std::string CurrentFolder();
bool ChangeFolder(const std::string& folder);

// Makes folder; false when it exists already or cannot be made.
bool MakeNewFolder(const std::string& folder);

// Removes the plain files in folder and then the folder.
void RemoveFlatFolder(const std::string& folder);

constexpr char kPathSeparator =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

#endif
