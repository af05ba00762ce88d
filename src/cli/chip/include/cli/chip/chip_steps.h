// The steps of a chip command as the user follows them, on standard error: on a terminal one
// line that counts the blocks written, otherwise one line per step (for logs and scripts).
#ifndef LUMORA_CLI_CHIP_CHIP_STEPS_H
#define LUMORA_CLI_CHIP_CHIP_STEPS_H

#include <string>

#include "flash_chip/chip_write.h"

class ChipSteps {
 public:
  ChipSteps();
  // A step begun or done, told as one line.
  void Tell(const std::string& line);
  // The write course's steps, told through this.
  ChipWriteSteps WriteSteps();

 private:
  void Block(size_t done, size_t total, bool writingBack);
  void EndCountLine();
  bool terminal_;
  bool countShown_ = false;
};

#endif
