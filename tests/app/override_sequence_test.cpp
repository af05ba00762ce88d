#include "app/override_sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Presses as text: L for left, R for right. Returns the counter afterwards.
int Press(const std::string& presses, int counter = 0) {
  for (char press : presses)
    CountOverridePress(counter, press == 'L' ? MousePress::kLeft : MousePress::kRight);
  return counter;
}

std::string Sequence() {
  std::string text;
  for (MousePress press : kBoardOverrideSequence) text += press == MousePress::kLeft ? 'L' : 'R';
  return text;
}

TEST(OverrideSequenceTest, IsFivePressesLeftRightLeftLeftRight) { EXPECT_EQ(Sequence(), "LRLLR"); }

struct PressCase {
  const char* presses;
  int counter;
};

class OverridePresses : public testing::TestWithParam<PressCase> {};

TEST_P(OverridePresses, CountOnlyAnUnbrokenSequence) {
  const PressCase& c = GetParam();
  EXPECT_EQ(Press(c.presses), c.counter) << c.presses;
  EXPECT_EQ(OverrideComplete(Press(c.presses)), c.counter == kOverrideLength) << c.presses;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverridePresses,
    testing::Values(PressCase{"", 0}, PressCase{"LRL", 3}, PressCase{"LRLLR", 5},
                    // A wrong press resets and does not count as a first press.
                    PressCase{"LRR", 0}, PressCase{"LRLR", 0}, PressCase{"LRLLL", 0}, PressCase{"LLRLLR", 0},
                    PressCase{"RLRLLR", 5}, PressCase{"LRLLLLRLLR", 5},
                    // Once complete, any further press starts again from none.
                    PressCase{"LRLLRL", 0}, PressCase{"LRLLRR", 0}, PressCase{"LRLLRLLRLLR", 5}),
    [](const testing::TestParamInfo<PressCase>& info) {
      return std::string("Presses") + (*info.param.presses ? info.param.presses : "None");
    });

}  // namespace
