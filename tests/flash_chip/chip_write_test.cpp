// The write course on an in-memory chip whose faults the test chooses: which blocks it writes,
// what it holds after each failure, and which of the two contents it ends with.
#include "flash_chip/chip_write.h"

#include <gtest/gtest.h>

#include <set>

namespace {
constexpr uint32_t kSize = 4 * kChipBlock;

// Blocks programmed "ignored" are erased but keep 0xFF (a chip that drops its page programs);
// "refused" blocks report failure and stay as they are; a read can be made to fail.
class FakeChip : public ChipAccess {
 public:
  explicit FakeChip(std::vector<uint8_t> content) : content_(std::move(content)) {}
  std::string Name() const override { return "fake"; }
  uint32_t Size() const override { return static_cast<uint32_t>(content_.size()); }
  bool ReadWhole(std::vector<uint8_t>* bytes, std::string* error) override {
    if (readsFail) {
      *error = "read refused";
      return false;
    }
    *bytes = content_;
    return true;
  }
  bool WriteBlock(const std::vector<uint8_t>& image, uint32_t offset, uint32_t length,
                  std::string* error) override {
    writes.push_back(offset);
    if (refusedWrites > 0) {
      --refusedWrites;
      *error = "refused";
      return false;
    }
    const bool ignore = ignoredWrites > 0;
    if (ignore) --ignoredWrites;
    for (uint32_t i = offset; i < offset + length; ++i) content_[i] = ignore ? 0xFF : image[i];
    // Like flashrom's own check after a write: an ignored block reports the difference.
    if (ignore && reportIgnored) *error = "verify failed";
    return !(ignore && reportIgnored);
  }
  const std::vector<uint8_t>& content() const { return content_; }

  std::vector<uint32_t> writes;
  int refusedWrites = 0, ignoredWrites = 0;
  bool reportIgnored = true, readsFail = false;

 private:
  std::vector<uint8_t> content_;
};

std::vector<uint8_t> Pattern(uint8_t seed) {
  std::vector<uint8_t> bytes(kSize);
  for (uint32_t i = 0; i < kSize; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + seed);
  return bytes;
}

// before with blocks 1 and 3 changed.
std::vector<uint8_t> Planned(const std::vector<uint8_t>& before) {
  std::vector<uint8_t> planned = before;
  planned[1 * kChipBlock + 5] ^= 0x55;
  planned[3 * kChipBlock + kChipBlock - 1] ^= 0x01;
  return planned;
}
}  // namespace

TEST(ChipWriteTest, DifferingBlocksNamesOnlyTheBlocksThatDiffer) {
  const std::vector<uint8_t> before = Pattern(1);
  EXPECT_EQ(DifferingBlocks(before, Planned(before)), (std::vector<uint32_t>{kChipBlock, 3 * kChipBlock}));
  EXPECT_TRUE(DifferingBlocks(before, before).empty());
}

TEST(ChipWriteTest, WritesOnlyTheDifferingBlocksAndEndsHoldingThePlan) {
  const std::vector<uint8_t> before = Pattern(1), planned = Planned(before);
  FakeChip chip(before);
  size_t blockSteps = 0, readBacks = 0;
  ChipWriteSteps steps;
  steps.block = [&](size_t done, size_t total, bool back) {
    EXPECT_EQ(done, blockSteps++);
    EXPECT_EQ(total, 2u);
    EXPECT_FALSE(back);
  };
  steps.readBack = [&](bool) { ++readBacks; };
  const ChipWriteResult result = WriteChipImage(chip, before, planned, steps);
  EXPECT_EQ(result.holds, ChipHolds::kPlanned);
  EXPECT_EQ(result.blocksWritten, 2u);
  EXPECT_TRUE(result.failure.empty());
  EXPECT_EQ(chip.writes, (std::vector<uint32_t>{kChipBlock, 3 * kChipBlock}));
  EXPECT_EQ(chip.content(), planned);
  EXPECT_EQ(blockSteps, 3u) << "the count ends at 2 of 2";
  EXPECT_EQ(readBacks, 1u);
}

TEST(ChipWriteTest, ABlockThatFailsOnceIsWrittenAgain) {
  const std::vector<uint8_t> before = Pattern(2), planned = Planned(before);
  FakeChip chip(before);
  chip.refusedWrites = 1;
  const ChipWriteResult result = WriteChipImage(chip, before, planned, {});
  EXPECT_EQ(result.holds, ChipHolds::kPlanned);
  EXPECT_EQ(chip.writes, (std::vector<uint32_t>{kChipBlock, kChipBlock, 3 * kChipBlock}));
}

// What the chip ends with when the write fails, case by case.
TEST(ChipWriteTest, AFailedWriteEndsWithTheContentFromBeforeOrSaysNeither) {
  struct Case {
    const char* name;
    int refused, ignored;
    bool reportIgnored;
    ChipHolds holds;
  };
  const Case cases[] = {
      // refused twice: the block stays as it was, nothing needs writing back
      {"refused write", 2, 0, true, ChipHolds::kBefore},
      // block 1 erased and left blank twice, then the write-back takes
      {"ignored write", 0, 2, true, ChipHolds::kBefore},
      // unreported: only the whole read-back sees it; the write-back of block 1 and 3 takes
      {"silently ignored write", 0, 2, false, ChipHolds::kBefore},
      // every program dropped: the write-back fails as well
      {"chip drops every write", 0, 100, true, ChipHolds::kNeither},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> before = Pattern(3), planned = Planned(before);
    FakeChip chip(before);
    chip.refusedWrites = c.refused;
    chip.ignoredWrites = c.ignored;
    chip.reportIgnored = c.reportIgnored;
    std::set<bool> passes;
    ChipWriteSteps steps;
    steps.block = [&](size_t, size_t, bool back) { passes.insert(back); };
    const ChipWriteResult result = WriteChipImage(chip, before, planned, steps);
    EXPECT_EQ(result.holds, c.holds);
    EXPECT_FALSE(result.failure.empty());
    if (c.holds == ChipHolds::kBefore) {
      EXPECT_EQ(chip.content(), before);
    } else {
      EXPECT_NE(chip.content(), before);
    }
    if (c.ignored > 0) {
      EXPECT_TRUE(passes.count(true)) << "the content from before was written back";
    }
  }
}

TEST(ChipWriteTest, AReadBackThatFailsIsNeverTakenForSuccess) {
  const std::vector<uint8_t> before = Pattern(4), planned = Planned(before);
  FakeChip chip(before);
  chip.readsFail = true;
  const ChipWriteResult result = WriteChipImage(chip, before, planned, {});
  EXPECT_EQ(result.holds, ChipHolds::kNeither);
  // Unread, every block is written back.
  EXPECT_EQ(chip.writes.size(), 2u + kSize / kChipBlock);
}

TEST(ChipWriteTest, AnImageOfAnotherSizeTouchesNothing) {
  const std::vector<uint8_t> before = Pattern(5);
  FakeChip chip(before);
  const ChipWriteResult result = WriteChipImage(chip, before, std::vector<uint8_t>(kSize / 2), {});
  EXPECT_EQ(result.holds, ChipHolds::kBefore);
  EXPECT_TRUE(chip.writes.empty());
}
