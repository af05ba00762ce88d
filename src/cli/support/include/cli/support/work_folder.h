// The private folder a lumora-rom command keeps its own files in while it runs: a prepared picture
// before it is written beside OUT, an edited image being tried on an emulated board. The module
// tool's edits need none: they are calls on bytes. The user's files are only read from, and OUT
// only written to, outside it.
#ifndef LUMORA_CLI_SUPPORT_WORK_FOLDER_H
#define LUMORA_CLI_SUPPORT_WORK_FOLDER_H

#include <string>

class WorkFolder {
 public:
  WorkFolder() = default;
  ~WorkFolder();  // the current directory goes back, and the folder with all in it is removed
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  // Makes a new folder in the system's temporary folder and makes it the program directory and
  // the current directory. False with a one-line reason.
  bool Open(std::string* error);
  // The full path of name inside the folder.
  std::string PathOf(const char* name) const;

 private:
  std::string folder_;
  std::string previous_;
};

#endif
