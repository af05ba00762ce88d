// The private folder a lumora-rom command works in: the program's work files are made there
// under their fixed names, and the module tool's runs (calls of its code) edit them there. The
// user's files are only read from, and OUT only written to, outside it.
#ifndef LUMORA_CLI_WORK_FOLDER_H
#define LUMORA_CLI_WORK_FOLDER_H

#include <string>

class WorkFolder {
 public:
  WorkFolder() = default;
  ~WorkFolder();  // the current directory goes back, and the folder with all in it is removed
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  // Makes a new folder in the system's temporary folder, makes it the program directory and the
  // current directory, and has the module tool's runs made as calls. False with a one-line reason.
  bool Open(std::string* error);
  // The full path of name inside the folder.
  std::string PathOf(const char* name) const;

 private:
  std::string folder_;
  std::string previous_;
};

#endif
