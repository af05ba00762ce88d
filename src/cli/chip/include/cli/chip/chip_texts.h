// What lumora-rom tells about a chip: the refusals before a write and what the chip holds after
// one, each with what to do.
#ifndef LUMORA_CLI_CHIP_CHIP_TEXTS_H
#define LUMORA_CLI_CHIP_CHIP_TEXTS_H

#include <string>

#include "flash_chip/chip_write.h"

// The command line that puts the backup back on the chip, ready to be pasted: every option the
// chip needs (the programmer with its parameters, --flash-chip when it was named), each word
// quoted for a shell where it must be.
std::string WriteBackCommand(const std::string& programmer, const std::string& flashChip,
                             const std::string& backupPath);

// After the write: which of the two the chip holds, and what to do.
std::string ChipResultText(const ChipWriteResult& result, const std::string& programmer,
                           const std::string& flashChip, const std::string& backupPath);

// Told first by every chip command that finds the record of a write that never ended.
std::string ChipCutShortText(const std::string& programmer, const std::string& flashChip,
                             const std::string& chipName, const std::string& backupPath);
// What the chip with such a record was found to hold.
std::string ChipTornText(const std::string& programmer, const std::string& flashChip,
                         const std::string& backupPath);
extern const char kChipTornProblem[];
extern const char kChipRecordClearedPlanned[];
extern const char kChipRecordClearedBefore[];

// Another lumora-rom holds the chip.
std::string ChipBusyText(const std::string& programmer);
// On standard error when a signal comes during the write.
extern const char kChipFinishingText[];

// "planned", "before" or "neither" for --json.
const char* ChipHoldsName(ChipHolds holds);

std::string ChipFailsCheckText(const std::string& problem, const std::string& programmer,
                               const std::string& flashChip);

extern const char kChipQuestion[];
extern const char kChipNotAnsweredText[];
extern const char kChipNoTerminalText[];
extern const char kChipUnchangedText[];

#endif
