/*
 * Carries a command's work on a flash chip from its options to the told result. Start takes the
 * chip's lock, reads the whole chip, keeps a backup and judges the records of writes cut short,
 * leaving what it found in the session. ConfirmChipWrite then compares that content with the
 * planned image, shows the plan and gets consent. WriteConfirmed saves a record, writes, removes
 * the record unless the chip ends up holding neither image, and tells the outcome. Start must have
 * succeeded first, as the later steps use the content, chip and paths it filled in.
 */
#include "cli/chip/chip_session.h"

#include "cli/chip/chip_backup.h"
#include "cli/chip/chip_confirm.h"
#include "cli/chip/chip_texts.h"
#include "cli/support/cli_output.h"
#include "cli/support/rom_files.h"
#include "modtool/award_rom.h"
#include "platform/files.h"

void AddChipOptions(OptionSpec* spec, bool writes) {
  spec->withValue.insert({"--chip", "--flash-chip"});
  if (writes) spec->switches.insert("--yes");
}

ChipRequest ReadChipRequest(const Arguments& args) {
  ChipRequest request;
  request.programmer = args.Value("--chip");
  request.chipName = args.Value("--flash-chip");
  request.yes = args.Has("--yes");
  request.json = args.Has("--json");
  return request;
}

// Returns 0 once args and request are filled, else the status of the usage fault. The spec comes
// by value, so the chip's options are added to this call's copy and not to the caller's.
int ReadChipCommand(int argc, char** argv, int first, const char* command, OptionSpec spec, bool writes,
                    const char* operandFault, Arguments* args, ChipRequest* request) {
  std::string error;
  AddChipOptions(&spec, writes);
  if (!ParseArguments(argc, argv, first, spec, args, &error)) return UsageFault(command, error);
  if (!args->Has("--chip")) return UsageFault(command, "name the programmer with --chip PROGRAMMER[:PARAMS]");
  if (args->operands.size() != 1) return UsageFault(command, operandFault);
  *request = ReadChipRequest(*args);
  return 0;
}

// The lock comes before the records: a record of this chip under a lock held elsewhere is a
// write still under way, not one cut short. Another chip's record is told when its lock is free.
bool ChipSession::TakeLockAndTellRecords(bool mustKeep, std::string* error) {
  std::string reason;
  backupFolder = ChipBackupFolder(&reason);
  if (!backupFolder.empty() && !MakeBackupFolder(backupFolder, &reason)) backupFolder.clear();
  // A folder that is named but cannot be made is cleared above, so both failures arrive here as an
  // empty folder. With mustKeep that stops the command; a mere read goes on, without lock or
  // records.
  if (backupFolder.empty()) {
    if (mustKeep) {
      *error = reason + "; nothing is written to a chip without a backup of what it holds";
      return false;
    }
    steps.Tell("warning: " + reason + "; the chip is read without its lock");
    return true;
  }
  if (!lock.Take(backupFolder, programmer, &reason)) {
    // A busy chip stops even a command that only reads, since the other process may be writing it.
    // A lock that fails for another reason stops only one that must keep a backup.
    if (lock.Busy() || mustKeep) {
      *error = reason;
      return false;
    }
    steps.Tell("warning: " + reason + "; the chip is read without its lock");
  }
  for (const WriteRecord& record : FindWriteRecords(backupFolder)) {
    // internal and internal:x=1 have the same key, while dummy:x=1 and dummy:x=2 count as two
    // chips.
    const bool ours = ChipKey(record.programmer) == ChipKey(programmer);
    ChipLock other;
    std::string ignored;
    // Our own lock is not tried again: it is normally held already, and a second open of its file
    // could be refused. Another chip's lock is held by other only until this turn of the loop
    // ends.
    if (!ours && !other.Take(backupFolder, record.programmer, &ignored)) continue;
    steps.Tell("lumora-rom: " + ChipCutShortText(record.programmer, record.flashChip, record.chipName, record.backup));
    if (ours) records_.push_back(record);
  }
  return true;
}

// A chip whose write was cut short holds the planned image, its content from before, or
// neither: the first two end the record, the last is torn whatever the check says of it.
void ChipSession::JudgeRecord() {
  for (const WriteRecord& record : records_) {
    std::vector<uint8_t> backup;
    if (record.plannedSize == content.size() && record.plannedHash == ContentHash(content)) {
      steps.Tell(kChipRecordClearedPlanned);
      RemoveWriteRecord(record.file);
    } else if (ReadWholeFile(record.backup.c_str(), backup) && backup == content) {
      steps.Tell(kChipRecordClearedBefore);
      RemoveWriteRecord(record.file);
    } else {
      // Start may just have pointed restorePath at a backup of these torn bytes; the backup named
      // in the record is the one worth putting back.
      torn = true;
      passes = false;
      problem = kChipTornProblem;
      restorePath = record.backup;
      steps.Tell("lumora-rom: " + ChipTornText(record.programmer, record.flashChip, record.backup));
    }
  }
}

// A true return means the chip was read, not that its content is sound: passes, problem and torn
// tell that, and the caller decides. Without mustKeep a failed backup is only a warning and
// backupPath is left unset.
bool ChipSession::Start(const ChipRequest& request, bool mustKeep, std::string* error) {
  programmer = request.programmer;
  flashChip = request.chipName;
  if (!TakeLockAndTellRecords(mustKeep, error)) return false;
  steps.Tell("probing for the flash chip on " + programmer);
  chip = OpenChip(programmer, request.chipName, error);
  if (!chip) return false;
  // Kept apart from the chip object, which WriteConfirmed releases before the result is described.
  chipName = chip->Name();
  chipSize = chip->Size();
  steps.Tell("reading the whole chip " + chip->Name() + " (" + std::to_string(chip->Size()) + " bytes)");
  if (!chip->ReadWhole(&content, error)) {
    *error += "; nothing was written; check the programmer and its wiring and try again";
    return false;
  }
  std::string reason;
  if (backupFolder.empty() && mustKeep) {
    *error = "no backup folder; nothing is written to a chip without a backup of what it holds";
    return false;
  }
  if (KeepChipBackup(content, chip->Name(), &backupPath, &backupNew, &reason)) {
    restorePath = backupPath;
    steps.Tell("backup of what the chip holds: " + backupPath + (backupNew ? "" : " (kept before)"));
  } else if (mustKeep) {
    *error = reason + "; nothing is written to a chip without a backup of what it holds";
    return false;
  } else {
    steps.Tell("warning: " + reason);
  }
  passes = RomImagePasses(content, &problem);
  // Comes after the backup and the check, since a torn chip overrules restorePath, passes and
  // problem, which those two set.
  JudgeRecord();
  steps.Tell(passes                              ? "check: the chip's content passes, it would start"
             : modtool::IsNotAwardImage(problem) ? "check: the chip's content is " + problem
                                                 : "check: the chip's content FAILS: " + problem);
  return true;
}

std::string ChipSession::Describe() const {
  const std::string name = programmer.substr(0, programmer.find(':'));
  return "the chip " + (chipName.empty() ? std::string("?") : chipName) + " on " + name;
}

std::string ChipSession::BackupText() const {
  return backupPath.empty() ? "No backup of the chip could be kept.\n"
                            : "Backup of what the chip held: " + backupPath + "\n";
}

// Adds members to an object the caller has open. The problem appears only when the check fails,
// and a missing backup is told as null rather than left out.
void ChipSession::BackupJson(JsonWriter& json) const {
  json.BeginObject("chip").String("name", chipName).Number("size", chipSize);
  json.String("programmer", programmer).Bool("passes_check", passes);
  if (!passes) json.String("problem", problem);
  json.EndObject();
  if (backupPath.empty())
    json.Null("backup");
  else
    json.BeginObject("backup").String("file", backupPath).Bool("new", backupNew).EndObject();
}

namespace {
void ResultJson(JsonWriter& out, const ChipSession& session, const RomWritePlan& plan,
                const std::function<void(JsonWriter&)>& addJson, bool written, const ChipWriteResult& result) {
  if (addJson) addJson(out);
  session.BackupJson(out);
  out.BeginArray("plan");
  PlanJson(out, plan, session.Describe());
  out.EndArray().Bool("written", written).String("chip_holds", ChipHoldsName(result.holds));
  out.Number("blocks_planned", result.blocksPlanned).Number("blocks_written", result.blocksWritten);
}
}  // namespace

// The answer holds either a write to pass to WriteConfirmed or, when nothing is to be written, the
// exit status to end with.
ChipAnswer ConfirmChipWrite(ChipSession& session, const ChipRequest& request, int rom,
                            const std::vector<uint8_t>& planned, const std::string& extraText,
                            const std::function<void(JsonWriter&)>& addJson) {
  ChipAnswer answer;
  const RomWritePlan plan = PlanRomWrite(rom, session.content, planned, session.backupPath);
  const std::string planText = extraText + PlanText(plan, session.Describe()) + session.BackupText();
  if (plan.unchanged) {
    ChipWriteResult result;
    result.holds = ChipHolds::kPlanned;
    result.blocksPlanned = DifferingBlocks(session.content, planned).size();
    JsonWriter out;
    out.BeginObject().Bool("ok", true);
    ResultJson(out, session, plan, addJson, false, result);
    Print(request.json ? out.EndObject().Text() + "\n" : planText + kChipUnchangedText);
    answer.status = kExitSuccess;
    return answer;
  }
  // The plan is seen before the question, also when standard output is the JSON.
  if (request.json)
    std::fputs(planText.c_str(), stderr);
  else
    Print(planText);
  const ChipConsent consent = AskChipConsent(request.yes, kChipQuestion);
  if (consent != ChipConsent::kYes) {
    answer.status =
        Refuse(consent == ChipConsent::kNo ? kChipNotAnsweredText : kChipNoTerminalText, request.json);
    return answer;
  }
  // Made here only after a yes; WriteConfirmed takes its bytes from it, so what is written is what
  // the plan was made from.
  answer.write = ConfirmedChipWrite(plan, planned);
  return answer;
}

int WriteConfirmed(ChipSession& session, const ChipRequest& request, const ConfirmedChipWrite& write,
                   const std::function<void(JsonWriter&)>& addJson) {
  const std::vector<uint8_t>& planned = write.Planned();
  // From the record on, a signal waits for the course to end and be told; a kill or a power
  // cut leaves the record, which the next chip command finds.
  SignalHold hold;
  WriteRecord record;
  record.file = WriteRecordPath(session.backupFolder, session.programmer);
  record.programmer = session.programmer;
  record.flashChip = session.flashChip;
  record.chipName = session.chip->Name();
  // Not backupPath: after a torn write restorePath still names the backup from before that write,
  // so a second write cut short does not lose it.
  record.backup = session.restorePath;
  record.plannedHash = ContentHash(planned);
  record.plannedSize = planned.size();
  std::string error;
  // Nothing has been written to the chip yet, so a failure here can end the command; the hold's
  // destructor lets the signals through.
  if (!SaveWriteRecord(record, &error)) return Refuse(error + "; nothing was written", request.json);
  const ChipWriteResult result = WriteChipImage(*session.chip, session.content, planned, session.steps.WriteSteps());
  // With kNeither the record stays, and the next chip command names the backup again.
  if (result.holds != ChipHolds::kNeither) RemoveWriteRecord(record.file);
  // The programmer's shutdown leaves the chip as written (the dummy's file saved): before any
  // output, which a closed pipe could end the process on.
  session.chip.reset();
  const std::string told = ChipResultText(result, session.programmer, session.flashChip, session.restorePath);
  const bool ok = result.holds == ChipHolds::kPlanned;
  if (!ok) Refuse(told, false);  // the line on standard error; the JSON follows
  if (request.json) {
    JsonWriter out;
    out.BeginObject().Bool("ok", ok);
    if (!ok) out.String("error", told);
    ResultJson(out, session, write.Plan(), addJson, true, result);
    Print(out.EndObject().Text() + "\n");
  } else if (ok) {
    Print(told + "\n");
  }
  // Comes last, because a caught signal is raised again here and ends the process by its default
  // action, before the return below.
  hold.Finish();
  return ok ? kExitSuccess : kExitFailure;
}

int WriteToChip(ChipSession& session, const ChipRequest& request, int rom, const std::vector<uint8_t>& planned,
                const std::string& extraText, const std::function<void(JsonWriter&)>& addJson) {
  const ChipAnswer answer = ConfirmChipWrite(session, request, rom, planned, extraText, addJson);
  return answer.write ? WriteConfirmed(session, request, *answer.write, addJson) : answer.status;
}
