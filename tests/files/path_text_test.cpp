// Path tails and ASCII case folding: the cases the programs meet.
#include "files/path_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(PathText, TheTailFollowsTheLastSlashOrBackslash) {
  const struct {
    const char* path;
    const char* tail;
  } cases[] = {
      {"C:\\Pictures\\logo.gif", "logo.gif"},
      {"/tmp/work/rom1.bin", "rom1.bin"},
      {"a/b\\c.bmp", "c.bmp"},
      {"a\\b/c.bmp", "c.bmp"},
      {"plain.gif", "plain.gif"},
      {"folder/", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(files::PathTail(std::string(c.path)), c.tail) << c.path;
    EXPECT_STREQ(files::PathTail(c.path), c.tail) << c.path;
    EXPECT_EQ(files::PathFolderLength(c.path), std::strlen(c.path) - std::strlen(c.tail)) << c.path;
  }
}

TEST(PathText, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(files::AsciiUpper("kill.exe-09_z\xE4"), "KILL.EXE-09_Z\xE4");
  EXPECT_EQ(files::AsciiLower('Q'), 'q');
  EXPECT_EQ(files::AsciiLower('@'), '@');  // the byte before 'A'
  EXPECT_EQ(files::AsciiUpper('`'), '`');  // the byte before 'a'
  EXPECT_EQ(files::AsciiLower('\xC4'), '\xC4');
  EXPECT_TRUE(files::SameIgnoringAsciiCase(".BiN", ".bin", 4));
  EXPECT_FALSE(files::SameIgnoringAsciiCase(".bim", ".bin", 4));
  EXPECT_TRUE(files::SameIgnoringAsciiCase(".bim", ".bin", 3));
}

}  // namespace
