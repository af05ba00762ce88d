// What lumora-rom tells about a chip: the refusals before a write and what the chip holds after
// one, each with what to do.
#ifndef LUMORA_CLI_CHIP_TEXTS_H
#define LUMORA_CLI_CHIP_TEXTS_H

#include <string>

#include "chip/chip_write.h"

// The command line that puts the backup back on the chip, ready to be pasted.
std::string WriteBackCommand(const std::string& programmer, const std::string& backupPath);

// After the write: which of the two the chip holds, and what to do.
std::string ChipResultText(const ChipWriteResult& result, const std::string& programmer,
                           const std::string& backupPath);

// "planned", "before" or "neither" for --json.
const char* ChipHoldsName(ChipHolds holds);

std::string ChipFailsCheckText(const std::string& problem, const std::string& programmer);

extern const char kChipQuestion[];
extern const char kChipNotAnsweredText[];
extern const char kChipNoTerminalText[];
extern const char kChipUnchangedText[];

#endif
