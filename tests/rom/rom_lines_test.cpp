#include "rom/rom_select.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSense = 14;
constexpr int kToggle = 15;

enum class Sense { kFollows, kStuck, kFails };

// A board whose live ROM switches on each falling edge of the toggle line; the sense line
// reads 1 while ROM 2 is live (or is stuck at 0, or fails with -1).
class ModelBoard : public RomLines {
 public:
  ModelBoard(bool dual, int liveRom, Sense sense) : dual_(dual), live_(liveRom), sense_(sense) {}

  bool HasDualRom() override { return dual_; }
  int ReadLine(int line) override {
    ++calls;
    EXPECT_EQ(line, kSense);
    if (sense_ == Sense::kFails) return -1;
    if (sense_ == Sense::kStuck) return 0;
    return live_ == 2 ? 1 : 0;
  }
  void EnableLine(int line) override {
    ++calls;
    EXPECT_EQ(line, kToggle);
    toggleHigh = true;
  }
  void DisableLine(int line) override {
    ++calls;
    EXPECT_EQ(line, kToggle);
    if (toggleHigh) {
      live_ = live_ == 1 ? 2 : 1;
      ++pulses;
    }
    toggleHigh = false;
  }
  void BusDelay() override { ++delays; }

  int Live() const { return live_; }

  int calls = 0;
  int pulses = 0;
  int delays = 0;
  bool toggleHigh = false;

 private:
  bool dual_;
  int live_;
  Sense sense_;
};

struct SelectCase {
  const char* name;
  bool dual;
  int liveBefore;
  Sense sense;
  int rom;
  int result;
  int pulses;
  int liveAfter;
};

class SelectRomRule : public testing::TestWithParam<SelectCase> {};

TEST_P(SelectRomRule, MakesTheRomLiveOrGivesUp) {
  const SelectCase& c = GetParam();
  ModelBoard board(c.dual, c.liveBefore, c.sense);
  EXPECT_EQ(SelectRomOn(board, c.rom, kSense, kToggle), c.result);
  EXPECT_EQ(board.pulses, c.pulses);
  EXPECT_EQ(board.delays, 4 * c.pulses);  // two delays before each pulse, one after each edge
  EXPECT_EQ(board.Live(), c.liveAfter);
  if (c.pulses) EXPECT_TRUE(board.toggleHigh);  // the toggle line is left enabled
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectRomRule,
    testing::Values(SelectCase{"Rom1AlreadyLive", true, 1, Sense::kFollows, 1, 1, 0, 1},
                    SelectCase{"Rom2AlreadyLive", true, 2, Sense::kFollows, 2, 1, 0, 2},
                    SelectCase{"SwitchToRom2", true, 1, Sense::kFollows, 2, 1, 1, 2},
                    SelectCase{"SwitchBackToRom1", true, 2, Sense::kFollows, 1, 1, 1, 1},
                    // A line stuck at 0 shows ROM 1 whatever is live: ROM 2 never shows up.
                    SelectCase{"StuckLineNeverShowsRom2", true, 1, Sense::kStuck, 2, 0, 10, 1},
                    SelectCase{"FailingLineGivesUpAfterTenPulses", true, 1, Sense::kFails, 1, 0, 10, 1}),
    [](const testing::TestParamInfo<SelectCase>& info) { return info.param.name; });

TEST(SelectRomRuleTest, SingleRomBoardTouchesNoLine) {
  for (int rom : {1, 2}) {
    ModelBoard board(false, 1, Sense::kFollows);
    EXPECT_EQ(SelectRomOn(board, rom, kSense, kToggle), 1);
    EXPECT_EQ(board.calls, 0);
    EXPECT_EQ(board.delays, 0);
  }
}

}  // namespace
