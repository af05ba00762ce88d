// Win32 tests: the folders they work in. A fresh folder for one test's files in the temporary
// directory, removed with everything in it afterwards; and the build tree's program folders.
#ifndef TESTS_COMMON_TEST_FOLDERS_H
#define TESTS_COMMON_TEST_FOLDERS_H

#include <windows.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class TestFolder {
 public:
  // Test processes run side by side, so a name is taken only when this process creates the
  // folder itself.
  explicit TestFolder(const std::string& tag) {
    std::random_device entropy;
    do {
      path_ = std::filesystem::temp_directory_path() / ("lumora-" + tag + "-" + std::to_string(entropy()));
    } while (!std::filesystem::create_directory(path_));
  }
  // The current directory must have left the folder by now, or it stays.
  ~TestFolder() { RemoveAll(path_); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  // Goes on past what cannot go: the hardware objects keep the board's files open to the end
  // of the process.
  static void RemoveAll(const std::filesystem::path& folder) {
    std::error_code listing, ignored;
    for (std::filesystem::directory_iterator entry(folder, listing), end; !listing && entry != end;
         entry.increment(listing)) {
      if (entry->is_directory(ignored))
        RemoveAll(entry->path());
      else
        std::filesystem::remove(entry->path(), ignored);
    }
    std::filesystem::remove(folder, ignored);
  }

  std::filesystem::path path_;
};

// The folder of the running test program (the tree's tests\bin): the program directory of the
// code under test.
inline std::filesystem::path RunningProgramDirectory() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

// The tree's program folder, bin, beside tests\bin.
inline std::filesystem::path BuildBinDirectory() {
  return RunningProgramDirectory().parent_path().parent_path() / "bin";
}

// A path of the build machine as Wine's Z: drive shows it.
inline std::string WindowsPath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return "Z:" + path;
}

#endif
