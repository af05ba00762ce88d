#include "board.h"

#include <cstdio>
#include <cstring>

#include "process_end.h"

namespace hwsim {
namespace {

constexpr uint64_t kAddressSpace = 1ull << 32;
constexpr uint32_t kMaxRomFile = 1u << 24;

const char* RomFileName(int rom) { return rom == 1 ? "rom1.bin" : "rom2.bin"; }

}  // namespace

std::unique_ptr<Board> Board::Open(const std::string& dir, Reporter report) {
  std::string text;
  if (!ReadTextFile(JoinPath(dir, "board.ini"), &text)) {
    if (report) report("KorvoCLibA: no readable board.ini in " + dir);
    return nullptr;
  }
  BoardConfig config = ParseBoardConfig(text, report);
  return std::unique_ptr<Board>(new Board(dir, std::move(report), config));
}

Board::Board(const std::string& dir, Reporter report, const BoardConfig& config)
    : dir_(dir), report_(std::move(report)), config_(config) {
  MapRom(1);
  if (config_.dualRom) MapRom(2);
  std::string text;
  if (ReadTextFile(JoinPath(dir_, "state.ini"), &text))
    state_ = ParseBoardState(text, report_);
  else
    Save(state_);
  if (!config_.dualRom) state_.liveRom = 1;
}

void Board::MapRom(int rom) {
  if (config_.missingRom == rom) return;
  std::string path = JoinPath(dir_, RomFileName(rom));
  std::unique_ptr<MappedFile> file = MapFile(path, kMaxRomFile);
  if (!file) {
    if (report_) report_("KorvoCLibA: cannot open " + path);
    return;
  }
  if (file->Size() != config_.romSize) {
    if (report_)
      report_("KorvoCLibA: " + path + " holds " + std::to_string(file->Size()) + " bytes, not rom_size " +
              std::to_string(config_.romSize));
    return;
  }
  roms_[rom - 1] = std::move(file);
}

void Board::Sync() {
  std::string text;
  if (ReadTextFile(JoinPath(dir_, "state.ini"), &text)) state_ = ParseBoardState(text, report_);
  if (!config_.dualRom) state_.liveRom = 1;
}

bool Board::Save(const BoardState& state) {
  if (ReplaceTextFile(JoinPath(dir_, "state.ini"), FormatBoardState(state))) return true;
  if (report_) report_("KorvoCLibA: cannot write state.ini in " + dir_);
  return false;
}

int Board::LiveRom() {
  Sync();
  return state_.liveRom;
}

// A ROM file whose size changed since it was mapped is an absent ROM from then on, as a file of
// the wrong size is at start.
MappedFile* Board::LiveFile() const {
  std::unique_ptr<MappedFile>& rom = roms_[state_.liveRom - 1];
  if (rom && !rom->SizeUnchanged()) {
    if (report_)
      report_("KorvoCLibA: " + JoinPath(dir_, RomFileName(state_.liveRom)) +
              " changed size while in use; ROM " + std::to_string(state_.liveRom) + " is absent now");
    rom.reset();
  }
  return rom.get();
}

// The size as last seen: the reads, writes and erases notice a ROM file whose size changed, and
// the dump asks the size before every piece, which must not double the cost of each.
uint32_t Board::Size() const { return roms_[state_.liveRom - 1] ? config_.romSize : 0; }

uint32_t Board::StartAddress() {
  Sync();
  return LiveFile() ? static_cast<uint32_t>(kAddressSpace - config_.romSize) : 0;
}

int64_t Board::Offset(uint32_t address, uint32_t count) const {
  if (!LiveFile()) return -1;
  uint64_t start = kAddressSpace - config_.romSize;
  if (address < start || uint64_t(address) + count > kAddressSpace) return -1;
  return static_cast<int64_t>(address - start);
}

bool Board::Read(uint32_t address, uint8_t* buffer, uint32_t count) const {
  if (!buffer) return false;
  std::memset(buffer, 0xFF, count);
  MappedFile* rom = LiveFile();
  if (!rom) return false;
  if (config_.readFailAt != kNever && state_.liveRom == config_.faultRom &&
      uint64_t(address) + count > kAddressSpace - config_.romSize + uint64_t(config_.readFailAt))
    return false;  // the buffer stays 0xFF, as an absent ROM reads
  // Copy the part of the request that falls inside the ROM window.
  uint64_t start = kAddressSpace - config_.romSize;
  uint64_t first = address, last = uint64_t(address) + count;
  uint64_t from = first < start ? start : first;
  uint64_t to = last > kAddressSpace ? kAddressSpace : last;
  if (from < to && !rom->ReadAt(static_cast<uint32_t>(from - start), buffer + (from - first),
                                static_cast<uint32_t>(to - from))) {
    std::memset(buffer, 0xFF, count);
    return false;
  }
  return first >= start && last <= kAddressSpace;
}

void Board::SetWriteEnabled(bool enabled) {
  Sync();
  writeEnabled_ = enabled;
}

bool Board::Faulty(int64_t failAt, int64_t times, int64_t* failed, int64_t offset, uint32_t count) {
  if (failAt == kNever || state_.liveRom != config_.faultRom || offset + count <= failAt) return false;
  if (times != kEveryTime && *failed >= times) return false;  // the bad block has been got past
  ++*failed;
  return true;
}

uint32_t Board::BeforePowerCut(int64_t offset, uint32_t count) const {
  const int64_t cut = config_.powerCutAt;
  if (cut == kNever || state_.powerCutDone || state_.liveRom != config_.faultRom || offset + count <= cut)
    return count;
  return offset >= cut ? 0 : static_cast<uint32_t>(cut - offset);
}

void Board::CutPower(int64_t offset) {
  // The cut strikes once: the board is kept as it was left, and the next run works on.
  BoardState next = state_;
  next.powerCutDone = true;
  Save(next);
  if (report_) {
    char where[64];
    std::snprintf(where, sizeof where, "ROM %d offset 0x%llX", state_.liveRom,
                  static_cast<unsigned long long>(offset));
    report_(std::string("KorvoCLibA: power cut at ") + where + ", the writing process ends");
  }
  EndProcessNow(kPowerCutExitCode);
}

bool Board::Erase(uint32_t address, uint32_t size) {
  Sync();
  if (!writeEnabled_ || size == 0 || size % kEraseBlock) return false;
  int64_t offset = Offset(address, size);
  MappedFile* rom = LiveFile();  // once: a later call may drop a ROM whose size changed
  if (offset < 0 || !rom || offset % kEraseBlock || !rom->Writable()) return false;
  if (Faulty(config_.eraseFailAt, config_.eraseFailTimes, &eraseFailures_, offset, size)) return false;
  std::memset(rom->Data() + offset, 0xFF, size);
  return true;
}

bool Board::Write(const uint8_t* data, uint32_t address) {
  if (!writeEnabled_ || !data) return false;
  int64_t offset = Offset(address, kWriteUnit);
  MappedFile* rom = LiveFile();  // once: a later call may drop a ROM whose size changed
  if (offset < 0 || !rom || !rom->Writable()) return false;
  const uint32_t count = BeforePowerCut(offset, kWriteUnit);
  if (count == kWriteUnit &&
      Faulty(config_.writeFailAt, config_.writeFailTimes, &writeFailures_, offset, kWriteUnit))
    return false;
  uint8_t* cell = rom->Data() + offset;
  for (uint32_t i = 0; i < count; ++i) cell[i] &= data[i];
  if (count < kWriteUnit) CutPower(offset + count);
  return true;
}

int Board::GpioLevel(int line) {
  if (line < 0 || line >= kGpioLines) return -1;
  Sync();
  if (line == config_.senseLine) {
    switch (config_.sense) {
      case SenseFault::kStuck:
        return 0;
      case SenseFault::kFail:
        return -1;
      case SenseFault::kOk:
        return state_.liveRom == 2 ? 1 : 0;
    }
  }
  if (line == config_.toggleLine) return state_.toggleLevel;
  return lines_[line];
}

bool Board::DriveGpio(int line, bool enabled) {
  if (line < 0 || line >= kGpioLines) return false;
  Sync();
  if (line == config_.toggleLine) {
    BoardState next = state_;
    next.toggleLevel = enabled ? 1 : 0;
    if (state_.toggleLevel == 1 && !enabled && config_.dualRom) next.liveRom = 3 - state_.liveRom;
    if (!Save(next)) return false;
    state_ = next;
    return true;
  }
  if (line != config_.senseLine) lines_[line] = enabled ? 1 : 0;  // the sense line is an input
  return true;
}

}  // namespace hwsim
