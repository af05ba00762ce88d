// What every chip command does first: the chip opened on its programmer, read whole, what was
// read kept as a backup and checked; and how put --chip and write end: the write plan, the
// deliberate yes, the safe write and the truth about what the chip holds.
#ifndef LUMORA_CLI_CHIP_CHIP_SESSION_H
#define LUMORA_CLI_CHIP_CHIP_SESSION_H

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flash_chip/chip_access.h"
#include "cli/chip/chip_guard.h"
#include "cli/chip/chip_steps.h"
#include "cli/support/arguments.h"
#include "cli/support/json_writer.h"
#include "commands/write_plan.h"

// --chip PROGRAMMER[:PARAMS] and --flash-chip NAME take values; --yes is a switch.
void AddChipOptions(OptionSpec* spec, bool writes);

struct ChipRequest {
  std::string programmer;  // empty: no --chip
  std::string chipName;    // empty: whatever the probe finds
  bool yes = false;
  bool json = false;
};
ChipRequest ReadChipRequest(const Arguments& args);

// The command line of read and write: spec's options with the chip's, --chip required, and one
// operand (operandFault tells what it names). 0 when it is sound, else the usage fault's status.
int ReadChipCommand(int argc, char** argv, int first, const char* command, OptionSpec spec, bool writes,
                    const char* operandFault, Arguments* args, ChipRequest* request);

struct ChipSession {
  ChipLock lock;  // made before the chip is opened, so it outlives the programmer's shutdown
  std::unique_ptr<ChipAccess> chip;  // let go once a write has ended
  std::string chipName;              // as the probe named it
  uint32_t chipSize = 0;
  std::string programmer;
  std::string flashChip;         // --flash-chip as given
  std::string backupFolder;      // empty when none could be made
  std::vector<uint8_t> content;  // as read
  std::string backupPath;        // the file that keeps content
  bool backupNew = false;
  bool passes = false;           // content passes the module tool's check
  std::string problem;           // why it fails
  bool torn = false;             // a write to it was cut short and it holds neither image
  // The backup that puts the chip back: of what it held, or when it is torn, the one the write
  // cut short had kept (a backup of the torn content puts nothing right).
  std::string restorePath;
  ChipSteps steps;

  // Takes the chip's lock, tells of a write to a chip that was cut short, opens the chip, reads
  // it whole and keeps the content as a backup (told on standard error). False with a one-line
  // reason; a chip command never goes on without its backup, except that info and read
  // (mustKeep false) only warn.
  bool Start(const ChipRequest& request, bool mustKeep, std::string* error);
  // "the chip M25P10 on dummy:..."
  std::string Describe() const;
  // The backup's line for the results.
  std::string BackupText() const;
  void BackupJson(JsonWriter& json) const;

 private:
  bool TakeLockAndTellRecords(bool mustKeep, std::string* error);
  void JudgeRecord();
  std::vector<WriteRecord> records_;  // this chip's, found at the start
};

// A chip write the user has answered yes to: the plan shown and the bytes it was worked out from,
// which are what is written. Only ConfirmChipWrite makes one.
class ConfirmedChipWrite {
 public:
  const RomWritePlan& Plan() const { return plan_; }
  const std::vector<uint8_t>& Planned() const { return planned_; }

 private:
  ConfirmedChipWrite(RomWritePlan plan, std::vector<uint8_t> planned)
      : plan_(std::move(plan)), planned_(std::move(planned)) {}
  friend struct ChipAnswer ConfirmChipWrite(ChipSession& session, const ChipRequest& request, int rom,
                                            const std::vector<uint8_t>& planned, const std::string& extraText,
                                            const std::function<void(JsonWriter&)>& addJson);
  RomWritePlan plan_;
  std::vector<uint8_t> planned_;
};

// What the question came to: the confirmed write on a yes; otherwise none, and the exit status of
// what was told (the chip already holds the plan, or no yes).
struct ChipAnswer {
  std::optional<ConfirmedChipWrite> write;
  int status = 0;
};

// Shows the plan of rom (1, or 2 of a dual-BIOS board) (and the lines of extraText before it) and
// asks for the deliberate yes. A chip that already holds planned is told so (with --json, one
// object with addJson's fields and the plan), and nothing is asked.
ChipAnswer ConfirmChipWrite(ChipSession& session, const ChipRequest& request, int rom,
                            const std::vector<uint8_t>& planned, const std::string& extraText,
                            const std::function<void(JsonWriter&)>& addJson);

// Writes the confirmed bytes over what the chip held, reads it back and tells what the chip
// holds; with --json, one object with addJson's fields, the plan and the result. The exit status:
// kExitSuccess only when the chip verifiably holds them.
int WriteConfirmed(ChipSession& session, const ChipRequest& request, const ConfirmedChipWrite& write,
                   const std::function<void(JsonWriter&)>& addJson);

// ConfirmChipWrite, and WriteConfirmed on a yes.
int WriteToChip(ChipSession& session, const ChipRequest& request, int rom, const std::vector<uint8_t>& planned,
                const std::string& extraText, const std::function<void(JsonWriter&)>& addJson);

#endif
