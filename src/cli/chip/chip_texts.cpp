/*
 * Holds the wording told about a chip: the question, refusals, results and advice. The functions
 * build text and print nothing; their callers choose the stream. The texts about a torn chip end
 * in a full lumora-rom write command that puts the backup back, with its variable words quoted
 * where needed so that it can be pasted into a shell.
 */
#include "cli/chip/chip_texts.h"

#include <cctype>
#include <cstring>

#include "modtool/award_rom.h"

namespace {
// Single quotes when the word holds anything a shell would take for itself.
std::string ShellWord(const std::string& word) {
  // An empty word is not plain: it has to become '' or the shell would drop it and the option
  // before it would take the next word.
  bool plain = !word.empty();
  for (char c : word)
    plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_./:=,+-", c));
  if (plain) return word;
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// lumora-rom write with the chip's options, before its IMAGE operand.
std::string WriteCommandHead(const std::string& programmer, const std::string& flashChip) {
  // For dummy and no chip name this gives lumora-rom write --chip dummy; with a chip name of A B,
  // --flash-chip 'A B' follows.
  return "lumora-rom write --chip " + ShellWord(programmer) +
         (flashChip.empty() ? "" : " --flash-chip " + ShellWord(flashChip));
}
}  // namespace

const char kChipQuestion[] = "Write this to the chip?";
const char kChipNotAnsweredText[] =
    "nothing is written: the answer was not y; the chip holds what it held";
const char kChipNoTerminalText[] =
    "nothing is written: a write to the chip needs a deliberate yes; run the command on a terminal to be "
    "asked, or add --yes";
const char kChipUnchangedText[] = "The chip holds these bytes already; nothing is written.\n";

std::string WriteBackCommand(const std::string& programmer, const std::string& flashChip,
                             const std::string& backupPath) {
  return WriteCommandHead(programmer, flashChip) + " " + ShellWord(backupPath);
}

std::string ChipCutShortText(const std::string& programmer, const std::string& flashChip,
                             const std::string& chipName, const std::string& backupPath) {
  // Only the sentence gets the short name; the command below takes the programmer whole, as it
  // needs the parameters to reach the same chip.
  const std::string name = programmer.substr(0, programmer.find(':'));
  return "the last write to the chip " + chipName + " on " + name +
         " was cut short before its read-back: the chip may hold a torn image that does not start the PC. Do not "
         "restart or switch off the PC; put the backup back with: " +
         WriteBackCommand(programmer, flashChip, backupPath);
}

// Also set as the session's problem, so it has to read on after both "the chip's content FAILS: "
// and "the chip holds ".
const char kChipTornProblem[] =
    "a torn image: the last write to the chip was cut short and it holds neither its content from before nor the "
    "image planned";

std::string ChipTornText(const std::string& programmer, const std::string& flashChip,
                         const std::string& backupPath) {
  return std::string("the chip holds ") + kChipTornProblem + "; put the backup back with: " +
         WriteBackCommand(programmer, flashChip, backupPath);
}

const char kChipRecordClearedPlanned[] =
    "the chip holds the image that write planned, whole (read and compared): the record of the write is removed";
const char kChipRecordClearedBefore[] =
    "the chip holds its content from before that write, whole (read and compared): the record of the write is "
    "removed";

std::string ChipBusyText(const std::string& programmer) {
  return "another lumora-rom is using the chip on " + programmer +
         " (it may be writing it); nothing was done: wait until it has ended and try again";
}

// The signal watcher writes this for each signal it takes, with a line end before and after, so it
// has none of its own.
const char kChipFinishingText[] =
    "lumora-rom: finishing the write to the chip first: it goes on to its end, is read back and told, then "
    "lumora-rom ends; do not switch off the PC";

std::string ChipResultText(const ChipWriteResult& result, const std::string& programmer,
                           const std::string& flashChip, const std::string& backupPath) {
  switch (result.holds) {
    case ChipHolds::kPlanned:
      return "The chip holds the new image: " + std::to_string(result.blocksWritten) +
             " block(s) written, the whole chip read back and compared with the plan. Keep the backup " +
             backupPath + ".";
    case ChipHolds::kBefore:
      return "writing the chip failed (" + result.failure +
             "). The chip holds its content from before: what was written was put back and the whole chip "
             "read back as it was. Keep the backup " +
             backupPath +
             "; find the cause (the chip's write protection, the programmer, its wiring) before you try again";
    case ChipHolds::kNeither:
      break;
  }
  return "writing the chip failed (" + result.failure +
         ") and so did writing back its content from before: the chip holds neither, and the PC may not "
         "start from it. Do not restart or switch off the PC. Keep the backup " +
         backupPath + " and, once the cause is found, put it back with: " +
         WriteBackCommand(programmer, flashChip, backupPath);
}

// These words are the chip_holds values in the JSON output, so changing one changes what its
// readers see.
const char* ChipHoldsName(ChipHolds holds) {
  return holds == ChipHolds::kPlanned ? "planned" : holds == ChipHolds::kBefore ? "before" : "neither";
}

std::string ChipFailsCheckText(const std::string& problem, const std::string& programmer,
                               const std::string& flashChip) {
  const std::string write = WriteCommandHead(programmer, flashChip) + " IMAGE";
  // Content that is no Award image needs --other-bios to be replaced; a damaged one does not, so
  // the two cases name different commands. IMAGE is left for the user to fill in.
  if (modtool::IsNotAwardImage(problem))
    return "the chip's content is " + problem + "; lumora-rom puts pictures only into an Award BIOS: to put an " +
           "Award BIOS image on the chip instead, use " + write + " --other-bios";
  return "the chip's content fails the check (" + problem + "); nothing is put into a damaged image: put a sound " +
         "image on it with " + write + " (a backup of it, for example)";
}
