// When the encoder's memory cannot be had, each entry to it says so to its caller and leaves
// nothing behind; once the memory is there, the same calls encode. Its own program: the memory,
// once got, is kept for the life of the process.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "codec_memory.h"
#include "encoder_core.h"
#include "lzh/archive_writer.h"
#include "lzh/messages.h"
#include "lzh_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(EncoderMemory, EachEntryReportsMemoryThatCannotBeHadAndWorksOnceItCan) {
  lzh_test::TempDir dir("memory");
  const std::string input = dir.File("picture.gif");
  const std::string archive = dir.File("out.lzh");
  const lzh_test::Bytes data = lzh_test::Text(20000, 7);
  lzh_test::WriteFile(input, data);
  const lzh_test::Bytes old = {1, 2, 3};
  lzh_test::WriteFile(archive, old);

  // Even the smallest item buffer cannot be had, whatever the tree took before.
  lzh::LimitCodecMemory(lzh::CodecMemoryInUse() + 100);
  bool outOfMemory = false;
  EXPECT_TRUE(lzh::BuildLh5Member(data.data(), data.size(), "p", 0x4000, 0, &outOfMemory).empty());
  EXPECT_TRUE(outOfMemory);
  std::string error;
  EXPECT_EQ(lzh::WriteLh5ArchiveNamed(input.c_str(), archive.c_str(), "4000:0000", "p", error),
            lzh::ArchiveWrite::kFailed);
  EXPECT_EQ(error, lzh::kMessageOutOfMemory);
  EXPECT_EQ(lzh_test::ReadFile(archive), old);
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2u) << "the temporary archive is removed";
  EXPECT_EQ(lzh::ItemBufferSize(), 0u);

  lzh::LimitCodecMemory(SIZE_MAX);
  outOfMemory = false;
  const lzh_test::Bytes member = lzh::BuildLh5Member(data.data(), data.size(), "p", 0x4000, 0, &outOfMemory);
  EXPECT_FALSE(outOfMemory);
  ASSERT_FALSE(member.empty());
  error.clear();
  EXPECT_EQ(lzh::WriteLh5ArchiveNamed(input.c_str(), archive.c_str(), "4000:0000", "p", error),
            lzh::ArchiveWrite::kWritten)
      << error;
  lzh_test::Bytes expected = member;
  expected.push_back(0);
  EXPECT_EQ(lzh_test::ReadFile(archive), expected);
  EXPECT_EQ(lzh::ItemBufferSize(), lzh::kItemBufferSize);
}

}  // namespace
