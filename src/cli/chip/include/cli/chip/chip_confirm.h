// The deliberate yes before a chip is written: --yes, or y to the question on a terminal (No is
// the default); with neither and no terminal to ask, the answer is no.
#ifndef LUMORA_CLI_CHIP_CHIP_CONFIRM_H
#define LUMORA_CLI_CHIP_CHIP_CONFIRM_H

#include <string>

enum class ChipConsent {
  kYes,
  kNo,          // asked, and not answered y
  kNoTerminal,  // no --yes and nobody to ask
};

// question is shown on standard error and the answer read from standard input.
ChipConsent AskChipConsent(bool yesGiven, const std::string& question);

#endif
