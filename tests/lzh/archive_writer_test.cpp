/*
 * Checks what the archive writer leaves on disk: a finished archive must equal, byte for byte, a
 * member built in memory plus one zero byte. Each test that writes files works in a folder made
 * for it and reads the result back whole. Refusals are checked the other way round: the old
 * archive keeps its bytes and the folder gains no file. Load address parsing is tested by itself,
 * without files.
 */
#include "lzh/archive_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "lzh_test_support.h"

namespace {

using lzh_test::Bytes;
namespace fs = std::filesystem;

TEST(ArchiveWriter, LoadAddressTextIsReadLeniently) {
  // A colon moves the digits read so far into the segment, so 1:2:3 ends as 2 and 3, and text
  // without a colon is all offset. Sixteen bits are kept: 12345 becomes 0x2345. A character that
  // is no hex digit counts as a zero digit, so 1G gives 0x10.
  const struct {
    const char* text;
    uint16_t segment;
    uint16_t offset;
  } cases[] = {
      {"4000:0000", 0x4000, 0x0000},
      {"4F01:0000", 0x4F01, 0},
      {"a000:12", 0xA000, 0x12},
      {"", 0, 0},
      {"1234", 0, 0x1234},
      {"1:2:3", 2, 3},
      {"12345:6789A", 0x2345, 0x789A},
      {"zz:1G", 0, 0x10},
  };
  // Both variables start at 0xCCCC, so a case expecting 0, such as the empty text, passes only if
  // the parser writes the output itself.
  for (const auto& c : cases) {
    uint16_t segment = 0xCCCC, offset = 0xCCCC;
    lzh::ParseLoadAddress(c.text, &segment, &offset);
    EXPECT_EQ(segment, c.segment) << c.text;
    EXPECT_EQ(offset, c.offset) << c.text;
  }
}

// The names come back sorted because directory iteration has no fixed order.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The archive is the in-memory member plus the end-of-archive byte: L + N + 28 bytes.
TEST(ArchiveWriter, WritesTheMemberAndTheEndMarkAndLeavesNoTemporaryFile) {
  lzh_test::TempDir dir("writer");
  const struct {
    const char* what;
    Bytes data;
  } cases[] = {{"empty", {}}, {"text", lzh_test::Text(70000, 1)}, {"random", lzh_test::RandomBytes(9000, 2)}};
  for (const auto& c : cases) {
    const std::string input = dir.File("picture.gif");
    const std::string archive = dir.File("~!00qq#.tmp");
    lzh_test::WriteFile(input, c.data);
    std::string error;
    EXPECT_EQ(lzh::WriteLh5Archive(input.c_str(), archive.c_str(), "4000:0000", error),
              lzh::ArchiveWrite::kWritten)
        << c.what;
    Bytes expected = lzh::BuildLh5Member(c.data.data(), c.data.size(), input, 0x4000, 0);
    expected.push_back(0);
    EXPECT_EQ(lzh_test::ReadFile(archive), expected) << c.what;
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"picture.gif", "~!00qq#.tmp"})) << c.what;
    // The next case must create its archive again, not replace this one.
    fs::remove(archive);
  }
}

TEST(ArchiveWriter, ReplacesAnArchiveLeftBehind) {
  lzh_test::TempDir dir("replace");
  const std::string input = dir.File("p.bmp");
  const std::string archive = dir.File("out.lzh");
  // The old archive is far longer than the new one, so any tail left from it would break the
  // comparison below.
  lzh_test::WriteFile(archive, lzh_test::RandomBytes(100000, 3));
  const Bytes data = lzh_test::Text(5000, 4);
  lzh_test::WriteFile(input, data);
  std::string error;
  ASSERT_EQ(lzh::WriteLh5ArchiveNamed(input.c_str(), archive.c_str(), "4F01:0000", "Prism", error),
            lzh::ArchiveWrite::kWritten);
  Bytes expected = lzh::BuildLh5Member(data.data(), data.size(), "Prism", 0x4F01, 0);
  expected.push_back(0);
  EXPECT_EQ(lzh_test::ReadFile(archive), expected);
}

TEST(ArchiveWriter, UnreadableInputsOrOverlongNamesLeaveTheArchiveAloneAndNoTemporaryFile) {
  lzh_test::TempDir dir("refuse");
  const std::string archive = dir.File("out.lzh");
  const Bytes old = {1, 2, 3};
  lzh_test::WriteFile(archive, old);
  const std::string present = dir.File("present.gif");
  lzh_test::WriteFile(present, lzh_test::Text(500, 5));
  // The second case names a readable input, so the name of 231 bytes, one over the limit, is the
  // sole reason to refuse.
  const struct {
    const char* what;
    std::string input;
    std::string name;
  } cases[] = {
      {"missing input", dir.File("missing.gif"), "missing.gif"},
      {"name over 230 bytes", present, std::string(231, 'N')},
  };
  for (const auto& c : cases) {
    // Capturing anew for each case makes every refusal print a message of its own.
    testing::internal::CaptureStderr();
    std::string error;
    EXPECT_EQ(lzh::WriteLh5ArchiveNamed(c.input.c_str(), archive.c_str(), "4000:0000", c.name.c_str(), error),
              lzh::ArchiveWrite::kRefused)
        << c.what;
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_EQ(lzh_test::ReadFile(archive), old) << c.what;
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"out.lzh", "present.gif"})) << c.what;
  }
}

}  // namespace
