// What keeps a chip write whole against the world around it: one lumora-rom at a time per chip,
// a record on disk while a write is under way (it outlives a kill and a power cut), and the
// terminal's signals held until the write course has told what the chip holds.
#ifndef LUMORA_CLI_CHIP_CHIP_GUARD_H
#define LUMORA_CLI_CHIP_CHIP_GUARD_H

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>
#ifndef _WIN32
#include <thread>
#endif

// The chip a programmer string reaches: the programmer with its parameters, and one chip for
// every form of "internal" (the board's own).
std::string ChipKey(const std::string& programmer);

// An exclusive lock per chip in the backup folder's locks/, held until the process ends or it is let go.
class ChipLock {
 public:
  ChipLock() = default;
  ~ChipLock();
  ChipLock(const ChipLock&) = delete;
  ChipLock& operator=(const ChipLock&) = delete;
  // False with a one-line reason: another lumora-rom holds the chip, or no lock can be made.
  bool Take(const std::string& folder, const std::string& programmer, std::string* error);
  bool Busy() const { return busy_; }  // after Take failed: another lumora-rom holds it

 private:
  int fd_ = -1;
  bool busy_ = false;
};

// The record of a write begun: which chip, the backup of what it held, the image planned.
struct WriteRecord {
  std::string file;        // the record's own path
  std::string programmer;  // as --chip named it
  std::string flashChip;   // --flash-chip, empty when not given
  std::string chipName;    // as the probe named it
  std::string backup;      // the backup's full path
  uint64_t plannedHash = 0;
  uint64_t plannedSize = 0;
};

uint64_t ContentHash(const std::vector<uint8_t>& bytes);

// The record's path for the chip on programmer.
std::string WriteRecordPath(const std::string& folder, const std::string& programmer);
// Writes the record and makes it durable (the file and its folder synced). False with a reason.
bool SaveWriteRecord(const WriteRecord& record, std::string* error);
// The records in folder, of any chip.
std::vector<WriteRecord> FindWriteRecords(const std::string& folder);
// Removes the record durably.
void RemoveWriteRecord(const std::string& file);

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT while it lives: each one that comes is told on
// standard error (the write goes on to its end) and remembered. Finish() lets them through
// again and ends the process with the first one's status when one came.
class SignalHold {
 public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;
  void Finish();

 private:
#ifndef _WIN32
  void Watch();
  std::atomic<bool> done_{false};
  std::atomic<int> caught_{0};
  std::thread watcher_;
#endif
  bool finished_ = false;
};

#endif
