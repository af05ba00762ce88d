// The private folder a lumora-rom command works in: the program's work files are made there
// under their fixed names, with the module tool copied in as the program runs it. The user's
// files are only read from, and OUT only written to, outside it.
#ifndef LUMORA_CLI_WORK_FOLDER_H
#define LUMORA_CLI_WORK_FOLDER_H

#include <string>

// The module tool that ships beside lumora-rom: the native tool in native builds, "rnd.dat"
// beside the Win32 console program.
std::string ModuleToolBesideProgram();

class WorkFolder {
 public:
  WorkFolder() = default;
  ~WorkFolder();  // the current directory goes back, and the folder with all in it is removed
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  // Makes a new folder in the system's temporary folder, copies the module tool into it, makes
  // it the program directory and the current directory. False with a one-line reason.
  bool Open(std::string* error);
  // The full path of name inside the folder.
  std::string PathOf(const char* name) const;

 private:
  std::string folder_;
  std::string previous_;
};

#endif
