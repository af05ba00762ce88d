// lumora-rom's outputs all or none: when a later file cannot be written, the earlier ones are put
// back, and the reason says what each of them holds when one cannot be.
#include "cli/support/rom_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Writes and removes files as they are, except that a path's writes fail from its Nth on
// (failFrom, counted from 0) and the removes of removeFails fail.
struct FailingWriter {
  std::map<std::string, int> failFrom, writes;
  std::set<std::string> removeFails;
  OutputWriter Writer() {
    OutputWriter writer;
    writer.replace = [this](const std::string& path, const std::vector<uint8_t>& bytes, std::string* reason) {
      if (failFrom.count(path) && writes[path]++ >= failFrom[path]) {
        *reason = "the disk is gone";
        return false;
      }
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
      return true;
    };
    writer.remove = [this](const std::string& path, std::string* reason) {
      if (!removeFails.count(path)) return fs::remove(path);
      *reason = "the disk is gone";
      return false;
    };
    return writer;
  }
};

TEST(OutputFiles, AnUndoThatFailsIsToldNeverCalledAsTheyWere) {
  const fs::path dir = fs::temp_directory_path() / ("lumora-output-files-" + std::to_string(getpid()));
  const std::string a = (dir / "a.bin").string(), b = (dir / "b.bin").string(), c = (dir / "c.bin").string();
  const std::string notBack = " could not be put back as it was (the disk is gone) and holds what this run wrote";
  const struct {
    const char* what;
    std::map<std::string, int> failFrom;  // c's first write fails, a's undo when it is 1
    std::set<std::string> removeFails;
    const char* aHolds;  // a held "old a" before; b was not there
    bool bThere;
    std::vector<std::string> said, notSaid;
  } cases[] = {
      {"both put back", {{c, 0}}, {}, "old a", false,
       {"c.bin not written", "; the files written before it are as they were"}, {"could not"}},
      {"a not put back", {{a, 1}, {c, 0}}, {}, "new a", false, {"a.bin" + notBack}, {"as they were", "b.bin"}},
      {"b not removed", {{c, 0}}, {b}, "old a", true, {"b.bin" + notBack}, {"as they were", "a.bin could"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(a) << "old a";
    FailingWriter failing{row.failFrom, {}, row.removeFails};
    std::string error;
    EXPECT_FALSE(WriteOutputFilesWith({{a, Bytes("new a")}, {b, Bytes("new b")}, {c, Bytes("new c")}},
                                      failing.Writer(), &error));
    for (const std::string& text : row.said) EXPECT_NE(error.find(text), std::string::npos) << error;
    for (const std::string& text : row.notSaid) EXPECT_EQ(error.find(text), std::string::npos) << error;
    EXPECT_EQ(Read(a), row.aHolds);
    EXPECT_EQ(fs::exists(b), row.bThere);
    EXPECT_FALSE(fs::exists(c));
  }
  fs::remove_all(dir);
}

}  // namespace
