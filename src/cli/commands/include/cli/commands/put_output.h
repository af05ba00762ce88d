// Where lumora-rom put sends the edited image, and how every put ends: the file OUT, or the
// chip read at the start (its plan, the deliberate yes and the safe write).
#ifndef LUMORA_CLI_COMMANDS_PUT_OUTPUT_H
#define LUMORA_CLI_COMMANDS_PUT_OUTPUT_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/chip/chip_session.h"
#include "cli/support/json_writer.h"
#include "cli/support/rom_files.h"

struct PutOutput {
  std::string out;                 // the file -o names; empty when the chip is written
  std::string outPath;             // its full path, taken before a work folder is entered
  ChipSession* session = nullptr;  // the chip, read and checked; null for a file
  ChipRequest chip;
  bool json = false;
  // With --try: the edited image is started on an emulated board first, and one that does not
  // start, or cannot be tried, is neither written nor offered. The start judge's words after
  // the image (--machine, --emulator, --emulator-roms).
  bool tryFirst = false;
  std::vector<std::string> tryWords;

  // "bios-new.bin" or "the chip M25P10 on dummy", for "... is not written".
  std::string Name() const;
};

// What an edit of put gives its delivery: the edited image, the files that go with it (the
// prepared picture), the lines told before the plan as text and the fields of the JSON object.
struct PutEdit {
  std::vector<uint8_t> after;
  std::vector<OutputFile> extra;
  std::string lines;
  std::function<void(JsonWriter&)> json;
};

// The refusal of an edit the module tool refused, with its reason; notWritten names what is left
// unwritten ("bios-new.bin").
std::string ToolRefusalLine(const std::string& reason, const std::string& notWritten);

// Delivers edit, the edit of rom's before, and tells the result. With --try the edited image is
// started first. To a file: OUT and the extra files all or none. To the chip: the extra files
// first, so they can be looked at before the question, then the plan, the deliberate yes and the
// chip's course. Answers the exit status.
int FinishPut(const PutOutput& to, int rom, const std::vector<uint8_t>& before, const PutEdit& edit);

#endif
