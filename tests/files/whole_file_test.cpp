// The one reader of a whole file: what it reads, what it refuses and with which reason.
#include "files/whole_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

class WholeFile : public testing::Test {
 protected:
  void SetUp() override {
    // Unique across processes: the trees' tests may run side by side.
    folder_ = fs::temp_directory_path() / ("whole-file-" + std::to_string(std::random_device()()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Write(const std::string& name, size_t size) {
    const std::string path = (folder_ / name).string();
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < size; ++i) out.put(static_cast<char>(i * 7));
    return path;
  }
  fs::path folder_;
};

TEST_F(WholeFile, ReadsARegularFileUpToItsBoundWhole) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{70000}}) {
    const std::string path = Write("f" + std::to_string(size), size);
    std::vector<uint8_t> bytes = {9};
    std::string error;
    ASSERT_TRUE(files::ReadWholeFile(path, size, bytes, error)) << size << ": " << error;
    ASSERT_EQ(bytes.size(), size);
    for (size_t i = 0; i < size; ++i) ASSERT_EQ(bytes[i], static_cast<uint8_t>(i * 7)) << i;
  }
}

TEST_F(WholeFile, RefusesWhatIsNoRegularFileOrTooLargeEachWithItsReason) {
  struct Case {
    const char* what;
    std::string path;
    files::InputFault fault;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"one byte over the bound", Write("big", 101), files::InputFault::kTooLarge, "larger than 100 bytes"},
      {"missing", (folder_ / "none").string(), files::InputFault::kCannotOpen, files::kCannotOpenReason},
      {"folder", folder_.string(), files::InputFault::kNotAFile,
       "not a regular file (a folder, FIFO or device)"},
  };
#ifndef _WIN32
  // A FIFO without a writer would hold a blocking open forever.
  const std::string fifo = (folder_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({"FIFO", fifo, files::InputFault::kNotAFile, "not a regular file"});
  cases.push_back({"device", "/dev/zero", files::InputFault::kNotAFile, "not a regular file"});
#endif
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = {9};
    std::string error;
    files::InputFault fault = files::InputFault::kNone;
    EXPECT_FALSE(files::ReadWholeFile(c.path, 100, bytes, error, &fault)) << c.what;
    EXPECT_EQ(fault, c.fault) << c.what;
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.what << ": " << error;
    EXPECT_TRUE(bytes.empty()) << c.what;
  }
}

std::vector<std::string> observed;

TEST_F(WholeFile, TellsTheObserverOfEveryReadStarted) {
  const std::string path = Write("counted", 10), missing = (folder_ / "none").string();
  files::ObserveWholeFileReads([](const std::string& read) { observed.push_back(read); });
  std::vector<uint8_t> bytes;
  std::string error;
  files::ReadWholeFile(path, 100, bytes, error);
  files::ReadWholeFile(missing, 100, bytes, error);
  files::ObserveWholeFileReads(nullptr);
  files::ReadWholeFile(path, 100, bytes, error);
  EXPECT_EQ(observed, (std::vector<std::string>{path, missing}));
}

}  // namespace
