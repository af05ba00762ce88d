#include "cli/chip/chip_guard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cli/chip/chip_texts.h"
#include "platform/files.h"

#ifndef _WIN32
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {
constexpr char kRecordHead[] = "lumora-rom chip write begun";
constexpr char kRecordEnd[] = ".write-begun";

// The number written in digits of base (10 or 16); the digits up to the first other character.
// Our own, as the C library's 64-bit reader needs what the oldest Windows lacks.
uint64_t ParseDigits(const std::string& text, unsigned base) {
  uint64_t value = 0;
  for (const char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else break;
    value = value * base + digit;
  }
  return value;
}

// The lines of text, without their line ends ("\n" or "\r\n").
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// FNV-1a: the chip's key in file names and the planned image's fingerprint in the record.
uint64_t Fnv1a(const uint8_t* data, size_t size) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001b3ull;
  return hash;
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string ChipFileName(const std::string& programmer, const char* end) {
  const std::string key = ChipKey(programmer);
  return "chip-" + Hex(Fnv1a(reinterpret_cast<const uint8_t*>(key.data()), key.size())) + end;
}

#ifndef _WIN32
bool SyncPath(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

std::string FolderOf(const std::string& file) { return file.substr(0, file.rfind('/')); }
#endif
}  // namespace

std::string ChipKey(const std::string& programmer) {
  const std::string name = programmer.substr(0, programmer.find(':'));
  return name == "internal" ? name : programmer;
}

uint64_t ContentHash(const std::vector<uint8_t>& bytes) { return Fnv1a(bytes.data(), bytes.size()); }

#ifndef _WIN32
ChipLock::~ChipLock() {
  if (fd_ >= 0) close(fd_);
}

bool ChipLock::Take(const std::string& folder, const std::string& programmer, std::string* error) {
  // In a folder of their own, apart from the backups.
  const std::string locks = folder + "/locks";
  if (mkdir(locks.c_str(), 0700) != 0 && errno != EEXIST) {
    *error = "cannot make the folder of the chips' locks " + locks + "; check that the backup folder can be written";
    return false;
  }
  const std::string path = locks + "/" + ChipFileName(programmer, ".lock");
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    *error = "cannot make the chip's lock " + path + "; check that the backup folder can be written";
    return false;
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
  close(fd_);
  fd_ = -1;
  busy_ = true;
  *error = ChipBusyText(programmer);
  return false;
}
#else
ChipLock::~ChipLock() = default;
bool ChipLock::Take(const std::string&, const std::string&, std::string*) { return true; }
#endif

std::string WriteRecordPath(const std::string& folder, const std::string& programmer) {
  return folder + "/" + ChipFileName(programmer, kRecordEnd);
}

bool SaveWriteRecord(const WriteRecord& record, std::string* error) {
  std::ostringstream text;
  text << kRecordHead << "\nprogrammer=" << record.programmer << "\nflash-chip=" << record.flashChip
       << "\nchip=" << record.chipName << "\nbackup=" << record.backup << "\nplanned-size=" << record.plannedSize
       << "\nplanned-fnv1a=" << Hex(record.plannedHash) << "\n";
  const std::string bytes = text.str();
#ifndef _WIN32
  // Made whole beside it and renamed over it: a record is never found half written, and one
  // that names a torn chip stays until the new one is on disk.
  const std::string part = record.file + ".part";
  const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool saved = fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  saved = fd >= 0 && fsync(fd) == 0 && close(fd) == 0 && saved;
  saved = saved && rename(part.c_str(), record.file.c_str()) == 0 &&
          SyncPath(FolderOf(record.file), O_RDONLY | O_DIRECTORY);
  if (!saved) RemoveFile(part.c_str());
#else
  const bool saved = WriteWholeFile(record.file.c_str(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
#endif
  if (!saved)
    *error = "cannot save the record of the write in " + record.file +
             "; check that the backup folder can be written";
  return saved;
}

std::vector<WriteRecord> FindWriteRecords(const std::string& folder) {
  std::vector<WriteRecord> records;
  const size_t endLength = std::strlen(kRecordEnd);
  for (const std::string& name : ListFolderFiles(folder.c_str())) {
    if (name.size() <= endLength || name.compare(name.size() - endLength, endLength, kRecordEnd) != 0) continue;
    WriteRecord record;
    record.file = folder + "/" + name;
    // Read whole through the platform layer: the C++ streams would bring in calls that the
    // oldest Windows the console program runs on lacks.
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(record.file.c_str(), bytes)) continue;
    const std::vector<std::string> lines = SplitLines(std::string(bytes.begin(), bytes.end()));
    if (lines.empty() || lines[0] != kRecordHead) continue;
    for (size_t i = 1; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const size_t equals = line.find('=');
      if (equals == std::string::npos) continue;
      const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
      if (key == "programmer") record.programmer = value;
      if (key == "flash-chip") record.flashChip = value;
      if (key == "chip") record.chipName = value;
      if (key == "backup") record.backup = value;
      if (key == "planned-size") record.plannedSize = ParseDigits(value, 10);
      if (key == "planned-fnv1a") record.plannedHash = ParseDigits(value, 16);
    }
    if (!record.programmer.empty()) records.push_back(record);
  }
  return records;
}

void RemoveWriteRecord(const std::string& file) {
  RemoveFile(file.c_str());
#ifndef _WIN32
  SyncPath(FolderOf(file), O_RDONLY | O_DIRECTORY);
#endif
}

#ifndef _WIN32
namespace {
sigset_t HeldSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, signal);
  return set;
}
}  // namespace

// The signals are blocked in every thread (the watcher is made after the mask), so flashrom's
// waits and transfers are never cut short; the watcher alone takes them.
SignalHold::SignalHold() {
  const sigset_t held = HeldSignals();
  pthread_sigmask(SIG_BLOCK, &held, nullptr);
  watcher_ = std::thread([this] { Watch(); });
}

void SignalHold::Watch() {
  const sigset_t held = HeldSignals();
  const timespec wait = {0, 10 * 1000 * 1000};  // how soon Finish() finds the watcher gone
  while (!done_) {
    const int signal = sigtimedwait(&held, nullptr, &wait);
    if (signal <= 0) continue;
    int none = 0;
    caught_.compare_exchange_strong(none, signal);
    const std::string told = std::string("\n") + kChipFinishingText + "\n";
    const ssize_t written = write(2, told.data(), told.size());
    (void)written;  // nothing more can be done for a terminal that takes nothing
  }
}

void SignalHold::Finish() {
  if (finished_) return;
  finished_ = true;
  done_ = true;
  watcher_.join();
  const int caught = caught_;
  if (caught) {
    std::fflush(stdout);
    std::fflush(stderr);
    signal(caught, SIG_DFL);
  }
  const sigset_t held = HeldSignals();
  if (caught) raise(caught);  // pending until the mask lets it through
  pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

SignalHold::~SignalHold() { Finish(); }
#else
// The Win32 build reaches no chip: there is no write to hold signals for.
SignalHold::SignalHold() = default;
SignalHold::~SignalHold() = default;
void SignalHold::Finish() { finished_ = true; }
#endif
