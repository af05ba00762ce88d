#ifndef LUMORA_APP_OVERRIDE_SEQUENCE_H
#define LUMORA_APP_OVERRIDE_SEQUENCE_H

#include "state/settings.h"

// Counts the presses of the board override: a press that is the next of
// kBoardOverrideSequence counts; any other press, and any press once the sequence is complete,
// starts again from none. A wrong press does not count as the first of a new attempt.
void CountOverridePress(int& correctPresses, MousePress press);

// Whether the whole sequence has been pressed.
inline bool OverrideComplete(int correctPresses) { return correctPresses >= kOverrideLength; }

#endif
