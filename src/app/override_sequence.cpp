#include "app/override_sequence.h"

void CountOverridePress(int& correctPresses, MousePress press) {
  if (correctPresses >= 0 && correctPresses < kOverrideLength &&
      press == kBoardOverrideSequence[correctPresses])
    ++correctPresses;
  else
    correctPresses = 0;
}
