// How the libraries fail. They never end the process and never decide what the user is told: an
// operation that can fail returns false (or the result its header names) and puts a one-line
// reason in the `std::string& error` it takes, worded so that a program can show it as it is.
// The program decides: the window shows it or ends through its FatalError, a command line prints
// it as its own error line. Where a caller must tell failures apart, the header names an enum.
#ifndef LUMORA_FILES_FAILURE_H
#define LUMORA_FILES_FAILURE_H

#include <string>

// Sets the reason and gives the false to return: `return Fail(error, "...");`.
inline bool Fail(std::string& error, const std::string& reason) {
  error = reason;
  return false;
}

#endif
