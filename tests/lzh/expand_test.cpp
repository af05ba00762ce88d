#include "lzh/expand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lzh/archive_writer.h"
#include "lzh/member_header.h"
#include "lzh_test_support.h"

namespace {

using lzh_test::Bytes;

class ExpandTest : public testing::Test {
 protected:
  // Writes `bytes` as the archive file and expands the member at `offset`.
  Bytes ExpandAt(const Bytes& bytes, uint32_t offset, std::string* diagnostics = nullptr) {
    lzh_test::WriteFile(archive_, bytes);
    return ExpandFile(archive_, offset, diagnostics);
  }
  Bytes ExpandFile(const std::string& archive, uint32_t offset, std::string* diagnostics = nullptr) {
    lzh_test::WriteFile(destination_, Bytes{0xCC, 0xCC});
    testing::internal::CaptureStderr();
    lzh::Expand(archive.c_str(), offset, &destination_[0]);
    const std::string err = testing::internal::GetCapturedStderr();
    if (diagnostics) *diagnostics = err;
    EXPECT_TRUE(std::filesystem::exists(destination_));
    return lzh_test::ReadFile(destination_);
  }

  lzh_test::TempDir dir_{"expand"};
  std::string archive_ = dir_.File("a.lzh");
  std::string destination_ = dir_.File("out.bin");
};

TEST_F(ExpandTest, MembersBackToBackExtractAtTheirOffsets) {
  const Bytes text = lzh_test::Text(40000, 1);
  const Bytes random = lzh_test::RandomBytes(3000, 2);
  const Bytes small = lzh_test::Text(3000, 3);
  Bytes file = lzh_test::RandomBytes(77, 4);  // whatever comes before
  const uint32_t first = static_cast<uint32_t>(file.size());
  Bytes member = lzh::BuildLh5Member(text.data(), text.size(), "TEXT.TXT", 0x5000, 0);
  file.insert(file.end(), member.begin(), member.end());
  const uint32_t second = static_cast<uint32_t>(file.size());
  member = lzh::BuildLh5Member(random.data(), random.size(), "RANDOM", 0x4F02, 0);  // stored
  file.insert(file.end(), member.begin(), member.end());
  const uint32_t third = static_cast<uint32_t>(file.size());
  member = lzh::BuildLh5Member(small.data(), small.size(), "SMALL", 0x4000, 0);
  member[5] = '4';  // valid as -lh4- too
  member[1] = lzh::HeaderChecksum(member.data() + 2, member[0]);
  file.insert(file.end(), member.begin(), member.end());
  file.push_back(0);
  EXPECT_EQ(ExpandAt(file, first), text);
  EXPECT_EQ(ExpandAt(file, second), random);
  EXPECT_EQ(ExpandAt(file, third), small);
}

TEST_F(ExpandTest, NoMemberAtTheOffsetGivesAnEmptyDestination) {
  const Bytes data = lzh_test::Text(20000, 5);
  Bytes file = lzh::BuildLh5Member(data.data(), data.size(), "X", 0x4000, 0);
  file.push_back(0);
  const uint32_t endMark = static_cast<uint32_t>(file.size() - 1);
  std::string diagnostics;
  // A good member first: what it leaves behind must not be used for the next call.
  ASSERT_EQ(ExpandAt(file, 0), data);
  EXPECT_TRUE(ExpandAt(file, endMark, &diagnostics).empty());
  EXPECT_EQ(diagnostics, "Unknown method: 0\n");
  EXPECT_TRUE(ExpandAt(file, static_cast<uint32_t>(file.size()) + 10).empty());
  EXPECT_TRUE(ExpandAt(file, 0xFFFFFFF0u).empty());
  EXPECT_TRUE(ExpandAt(Bytes(file.begin(), file.begin() + 12), 0).empty());  // header cut short
  EXPECT_TRUE(ExpandFile(dir_.File("missing.lzh"), 0, &diagnostics).empty());
  EXPECT_NE(diagnostics.find("missing.lzh"), std::string::npos);
}

TEST_F(ExpandTest, UnknownMethodsGiveAnEmptyDestinationAndTheMethodByte) {
  const Bytes data = lzh_test::Text(1000, 6);
  Bytes file = lzh::BuildLh5Member(data.data(), data.size(), "X", 0x4000, 0);
  file[5] = '6';
  file[1] = lzh::HeaderChecksum(file.data() + 2, file[0]);
  std::string diagnostics;
  EXPECT_TRUE(ExpandAt(file, 0, &diagnostics).empty());
  EXPECT_EQ(diagnostics, "Unknown method: 54\n");
}

// The header is read as its size, checksum, method and sizes: a level byte other than 1, or a
// header longer than its name needs, still gives the member's data from H + 2 on. lhasa tests the
// level-0 layout sound (Lh5Program tests).
TEST_F(ExpandTest, HeadersOfAnyLevelByteAndSizeExtractFromTheirSize) {
  const Bytes data = lzh_test::Text(20000, 8);
  const Bytes good = lzh::BuildLh5Member(data.data(), data.size(), "PICTURE.GIF", 0x4000, 0);
  const size_t h = good[0];
  const struct {
    const char* what;
    unsigned level;
    size_t extra;  // bytes added at the end of the header
  } cases[] = {{"level 0", 0, 0}, {"level 2 byte", 2, 0}, {"level 0, three bytes more", 0, 3},
               {"level 1, one byte more", 1, 1}};
  for (const auto& c : cases) {
    Bytes m(good.begin(), good.begin() + static_cast<long>(h + 2));
    m[20] = static_cast<uint8_t>(c.level);
    m.insert(m.end(), c.extra, 0);
    m[0] = static_cast<uint8_t>(h + c.extra);
    m[1] = lzh::HeaderChecksum(m.data() + 2, m[0]);
    m.insert(m.end(), good.begin() + static_cast<long>(h + 2), good.end());
    m.push_back(0);
    std::string diagnostics;
    EXPECT_EQ(ExpandAt(m, 0, &diagnostics), data) << c.what;
    EXPECT_EQ(diagnostics, "") << c.what;
  }
}

// A member declaring more than a BIOS module may hold is not decoded at all, and a destination
// that is the archive itself is not opened: both leave a line on standard error.
TEST_F(ExpandTest, OversizedMembersAndTheArchiveAsDestinationWriteNothing) {
  const Bytes data = lzh_test::Text(2000, 9);
  Bytes m = lzh::BuildLh5Member(data.data(), data.size(), "X", 0x4000, 0);
  std::fill(m.begin() + 11, m.begin() + 15, 0xFF);
  m[1] = lzh::HeaderChecksum(m.data() + 2, m[0]);
  std::string diagnostics;
  EXPECT_TRUE(ExpandAt(m, 0, &diagnostics).empty());
  EXPECT_EQ(diagnostics, "Member too large: 4294967295 bytes\n");

  const Bytes sound = lzh::BuildLh5Member(data.data(), data.size(), "X", 0x4000, 0);
  lzh_test::WriteFile(archive_, sound);
  std::string same = dir_.File("./a.lzh");
  testing::internal::CaptureStderr();
  lzh::Expand(archive_.c_str(), 0, &same[0]);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Destination is the archive itself"), std::string::npos);
  EXPECT_EQ(lzh_test::ReadFile(archive_), sound);
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
// Faults in the member end the process with exit status 1 and the message on standard error.
TEST_F(ExpandTest, CorruptMembersEndTheProcessWithTheirMessage) {
  const Bytes data = lzh_test::Text(20000, 7);
  const Bytes good = lzh::BuildLh5Member(data.data(), data.size(), "X", 0x4000, 0);
  auto withChecksum = [](Bytes m) {
    m[1] = lzh::HeaderChecksum(m.data() + 2, m[0]);
    return m;
  };
  const struct {
    const char* what;
    Bytes file;
    const char* message;
  } cases[] = {
      {"header sum",
       [&] {
         Bytes m = good;
         m[1] ^= 0x40;
         return m;
       }(),
       "Header sum error"},
      {"bad table",
       [&] {
         Bytes m = good;
         for (size_t i = 28; i < 40; ++i) m[i] = 0xFF;
         return m;
       }(),
       "Bad table"},
      {"compressed data used up before the size", withChecksum([&] {
         Bytes m = good;
         m[13] = 0x10;  // declares 1 MiB more than the stream holds
         return m;
       }()),
       "Can't read"},
      {"stored member cut short", withChecksum([&] {
         Bytes m = good;
         std::memcpy(&m[2], "-lh0-", 5);
         m[13] = 0x10;
         return m;
       }()),
       "Can't read"},
  };
  for (const auto& c : cases) {
    lzh_test::WriteFile(archive_, c.file);
    EXPECT_EXIT(lzh::Expand(archive_.c_str(), 0, &destination_[0]), testing::ExitedWithCode(1), c.message)
        << c.what;
  }
}
#endif

}  // namespace
