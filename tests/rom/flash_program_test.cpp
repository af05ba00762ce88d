// Programming a ROM with read-back, against a model of NOR flash: erase sets a block to 0xFF,
// a write can only clear bits. Faults make writes or erases of chosen blocks have no effect.
#include "rom/flash_program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rom/gauge_rule.h"

namespace {
constexpr uint32_t kRomSize = 0x40000;  // 256 KB: four erase blocks
constexpr uint32_t kStart = 0xFFFFFFFFu - kRomSize + 1;
constexpr uint8_t kUntouched = 0xCC;  // neither erased flash nor zeroed memory

struct Operation {
  char kind;  // 'E' erase, 'W' write, 'R' read
  uint32_t offset;
};

class ModelFlash : public FlashChip {
 public:
  ModelFlash() : cells_(kRomSize, kUntouched) {}

  // Writes into [from, end of ROM) have no effect.
  uint32_t writeDeadFrom = kRomSize;
  // The first programming pass of this block loses its writes; later passes work.
  int flakyBlock = -1;
  // Erasing this block has no effect.
  int stuckEraseBlock = -1;

  uint32_t StartAddress() override { return kStart; }
  uint32_t Size() override { return kRomSize; }
  void EnableWrite() override {}
  void DisableWrite() override {}
  void EraseBlock(uint32_t address) override {
    const uint32_t offset = address - kStart;
    log.push_back({'E', offset});
    const int block = static_cast<int>(offset / kEraseBlock);
    if (block == flakyBlock) ++flakyErases_;
    if (block == stuckEraseBlock) return;
    std::memset(cells_.data() + offset, 0xFF, kEraseBlock);
  }
  void WritePiece(const uint8_t* data, uint32_t address) override {
    const uint32_t offset = address - kStart;
    log.push_back({'W', offset});
    if (offset >= writeDeadFrom) return;
    if (static_cast<int>(offset / kEraseBlock) == flakyBlock && flakyErases_ == 1) return;
    for (uint32_t i = 0; i < kFlashPiece; ++i) cells_[offset + i] &= data[i];
  }
  bool ReadPiece(uint8_t* buffer, uint32_t address) override {
    const uint32_t offset = address - kStart;
    log.push_back({'R', offset});
    std::memcpy(buffer, cells_.data() + offset, kFlashPiece);
    return true;
  }

  const std::vector<uint8_t>& Cells() const { return cells_; }
  size_t Count(char kind) const {
    size_t n = 0;
    for (const Operation& op : log) n += op.kind == kind;
    return n;
  }
  std::vector<uint32_t> Erases() const {
    std::vector<uint32_t> offsets;
    for (const Operation& op : log)
      if (op.kind == 'E') offsets.push_back(op.offset);
    return offsets;
  }

  std::vector<Operation> log;

 private:
  std::vector<uint8_t> cells_;
  int flakyErases_ = 0;
};

// Bytes that differ from piece to piece and clear bits the fill leaves set.
std::vector<uint8_t> TestImage() {
  std::vector<uint8_t> image(kRomSize);
  for (uint32_t i = 0; i < kRomSize; ++i) image[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
  return image;
}

TEST(ProgramRomTest, WritesTheImageBlockByBlockWithOneEraseBeforeEachBlockAndFillsTheGauge) {
  ModelFlash flash;
  const std::vector<uint8_t> image = TestImage();
  uint32_t gauge = kGaugeBaseFirstRom;
  std::vector<uint32_t> progressOffsets;
  ASSERT_TRUE(ProgramRom(flash, image.data(), kRomSize, kStart, [&](uint32_t offset, uint32_t size) {
    progressOffsets.push_back(offset);
    AdvanceGaugeValue(gauge, offset, size, kGaugeBaseFirstRom, kGaugeStepOneRom);
  }));

  EXPECT_EQ(flash.Cells(), image);
  EXPECT_EQ(flash.Erases(), (std::vector<uint32_t>{0, 0x10000, 0x20000, 0x30000}));
  EXPECT_EQ(flash.Count('W'), 16384u);
  EXPECT_EQ(flash.Count('R'), 16384u);  // the read-back
  EXPECT_EQ(gauge, kGaugeBaseFirstRom + 100 * kGaugeStepOneRom);
  ASSERT_EQ(progressOffsets.size(), 16384u);
  EXPECT_EQ(progressOffsets.front(), 0u);
  EXPECT_EQ(progressOffsets.back(), kRomSize - kFlashPiece);

  // Ascending, each block erased right before its first write, and read back before the next
  // block is touched.
  uint32_t lastWrite = 0;
  for (size_t i = 0; i < flash.log.size(); ++i) {
    const Operation& op = flash.log[i];
    if (op.kind == 'W') {
      EXPECT_GE(op.offset, lastWrite);
      lastWrite = op.offset;
      if (op.offset % kEraseBlock == 0) {
        ASSERT_GT(i, 0u);
        EXPECT_EQ(flash.log[i - 1].kind, 'E');
        EXPECT_EQ(flash.log[i - 1].offset, op.offset);
      }
    }
    if (op.kind == 'E' && op.offset > 0) {
      EXPECT_EQ(flash.log[i - 1].kind, 'R');
      EXPECT_EQ(flash.log[i - 1].offset, op.offset - kFlashPiece);
    }
  }
}

struct FaultCase {
  const char* name;
  void (*inject)(ModelFlash&);
  bool verified;
  std::vector<uint32_t> erases;
  size_t writes;
  uint32_t untouchedFrom;  // offset from which the ROM still holds its old bytes
};
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class ProgramRomFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(ProgramRomFaultTest, RetriesAMismatchingBlockOnceAndStopsAtASecondMismatch) {
  const FaultCase& c = GetParam();
  ModelFlash flash;
  c.inject(flash);
  const std::vector<uint8_t> image = TestImage();
  size_t progressCalls = 0;
  EXPECT_EQ(ProgramRom(flash, image.data(), kRomSize, kStart, [&](uint32_t, uint32_t) { ++progressCalls; }),
            c.verified);
  EXPECT_EQ(flash.Erases(), c.erases);
  EXPECT_EQ(flash.Count('W'), c.writes);
  EXPECT_LE(progressCalls, 16384u);  // the second pass does not move the gauge again
  if (c.verified) {
    EXPECT_EQ(flash.Cells(), image);
  } else {
    for (uint32_t i = c.untouchedFrom; i < kRomSize; ++i)
      ASSERT_EQ(flash.Cells()[i], kUntouched) << "offset " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ProgramRomFaultTest,
                         testing::Values(FaultCase{"FirstPassOfBlock2Lost",
                                                   [](ModelFlash& f) { f.flakyBlock = 2; },
                                                   true,
                                                   {0, 0x10000, 0x20000, 0x20000, 0x30000},
                                                   16384 + 4096,
                                                   kRomSize},
                                         FaultCase{"WritesDeadFromMidBlock2",
                                                   [](ModelFlash& f) { f.writeDeadFrom = 0x28000; },
                                                   false,
                                                   {0, 0x10000, 0x20000, 0x20000},
                                                   4096 * 4,
                                                   0x30000},
                                         FaultCase{"LastPieceDead",
                                                   [](ModelFlash& f) { f.writeDeadFrom = kRomSize - 16; },
                                                   false,
                                                   {0, 0x10000, 0x20000, 0x30000, 0x30000},
                                                   16384 + 4096,
                                                   kRomSize},
                                         FaultCase{"EraseOfBlock1HasNoEffect",
                                                   [](ModelFlash& f) { f.stuckEraseBlock = 1; },
                                                   false,
                                                   {0, 0x10000, 0x10000},
                                                   4096 * 3,
                                                   0x20000}),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
