#include "rom/gauge_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/program_state.h"

namespace {

constexpr uint32_t kPiece = 16;

// Runs the rule over a whole ROM as the dump and the flash do; returns the offsets at which
// the gauge moved.
std::vector<uint32_t> RunRom(uint32_t& gauge, uint32_t size, uint32_t base, uint32_t step) {
  std::vector<uint32_t> moves;
  for (uint32_t offset = 0; offset < size; offset += kPiece)
    if (AdvanceGaugeValue(gauge, offset, size, base, step)) moves.push_back(offset);
  return moves;
}

struct RomCase {
  uint32_t size;
  bool twoRoms;
};

class GaugeOverRoms : public testing::TestWithParam<RomCase> {};

TEST_P(GaugeOverRoms, FillsTheBarExactlyInOneStepPerPercent) {
  const RomCase c = GetParam();
  const uint32_t step = c.twoRoms ? kGaugeStepTwoRoms : kGaugeStepOneRom;
  uint32_t gauge = 0;
  EXPECT_EQ(RunRom(gauge, c.size, kGaugeBaseFirstRom, step).size(), 100u);
  if (c.twoRoms) {
    EXPECT_EQ(gauge, kGaugeBaseSecondRom);
    EXPECT_EQ(RunRom(gauge, c.size, kGaugeBaseSecondRom, step).size(), 100u);
  }
  EXPECT_EQ(gauge, kGaugeWidth);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GaugeOverRoms,
                         testing::Values(RomCase{0x20000, false}, RomCase{0x40000, false},
                                         RomCase{0x80000, false}, RomCase{0x100000, false},
                                         RomCase{0x40000, true}, RomCase{0x80000, true},
                                         RomCase{0x100000, true}),
                         [](const testing::TestParamInfo<RomCase>& info) {
                           return std::to_string(info.param.size / 1024) + "K" +
                                  (info.param.twoRoms ? "TwoRoms" : "OneRom");
                         });

TEST(GaugeRuleTest, A256KRomMovesAtEachPercentOf2621Bytes) {
  uint32_t gauge = 0;
  const std::vector<uint32_t> moves = RunRom(gauge, 0x40000, 0, kGaugeStepOneRom);
  ASSERT_GE(moves.size(), 3u);
  EXPECT_EQ(moves[0], 2624u);
  EXPECT_EQ(moves[1], 5248u);
  EXPECT_EQ(moves.back(), 262112u);  // the first piece at percent 100 (262100 bytes)
  EXPECT_EQ(gauge, kGaugeWidth);
}

TEST(GaugeRuleTest, MovesAtMostOneStepPerPiece) {
  uint32_t gauge = 0;
  // Far ahead of the gauge, a piece still adds one step only.
  EXPECT_TRUE(AdvanceGaugeValue(gauge, 0x30000, 0x40000, 0, kGaugeStepOneRom));
  EXPECT_EQ(gauge, kGaugeStepOneRom);
}

TEST(GaugeRuleTest, GaugeBelowItsBaseDoesNotMove) {
  // (gauge - base) wraps around in unsigned arithmetic, so nothing is added.
  uint32_t gauge = 10;
  EXPECT_FALSE(AdvanceGaugeValue(gauge, 0x70000, 0x80000, kGaugeBaseSecondRom, kGaugeStepTwoRoms));
  EXPECT_EQ(gauge, 10u);
}

TEST(GaugeRuleTest, RomBelowOnePercentByteDoesNotDivideByZero) {
  uint32_t gauge = 0;
  EXPECT_FALSE(AdvanceGaugeValue(gauge, 0, 50, 0, kGaugeStepOneRom));
  EXPECT_EQ(gauge, 0u);
}

}  // namespace
