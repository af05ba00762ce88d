#include "flash_chip/chip_write.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kTriesPerBlock = 2;

uint32_t BlockLength(uint32_t offset, size_t size) {
  return static_cast<uint32_t>(std::min<size_t>(kChipBlock, size - offset));
}

struct Pass {
  bool ok = false;
  size_t written = 0;
  std::string failure;
};

// Writes target's blocks that differ from current, in ascending order, and stops at a block
// that fails twice; then reads the whole chip back and compares it with target.
Pass WriteBlocks(ChipAccess& chip, const std::vector<uint8_t>& current, const std::vector<uint8_t>& target,
                 const ChipWriteSteps& steps, bool writingBack) {
  Pass pass;
  const std::vector<uint32_t> blocks = DifferingBlocks(current, target);
  for (uint32_t offset : blocks) {
    if (steps.block) steps.block(pass.written, blocks.size(), writingBack);
    bool done = false;
    for (int attempt = 0; attempt < kTriesPerBlock && !done; ++attempt)
      done = chip.WriteBlock(target, offset, BlockLength(offset, target.size()), &pass.failure);
    if (!done) return pass;
    ++pass.written;
  }
  if (steps.block && !blocks.empty()) steps.block(pass.written, blocks.size(), writingBack);
  if (steps.readBack) steps.readBack(writingBack);
  std::vector<uint8_t> readBack;
  if (!chip.ReadWhole(&readBack, &pass.failure)) return pass;
  if (readBack != target) {
    const std::vector<uint32_t> wrong = DifferingBlocks(readBack, target);
    char where[96];
    std::snprintf(where, sizeof where, "the chip read back differs in %zu block(s), the first at 0x%06X",
                  wrong.size(), wrong.empty() ? 0u : wrong.front());
    pass.failure = where;
    return pass;
  }
  pass.ok = true;
  pass.failure.clear();
  return pass;
}
}  // namespace

std::vector<uint32_t> DifferingBlocks(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::vector<uint32_t> blocks;
  if (a.size() != b.size()) return blocks;
  for (size_t offset = 0; offset < a.size(); offset += kChipBlock) {
    const uint32_t block = static_cast<uint32_t>(offset);
    if (std::memcmp(a.data() + offset, b.data() + offset, BlockLength(block, a.size())) != 0)
      blocks.push_back(block);
  }
  return blocks;
}

ChipWriteResult WriteChipImage(ChipAccess& chip, const std::vector<uint8_t>& before,
                               const std::vector<uint8_t>& planned, const ChipWriteSteps& steps) {
  ChipWriteResult result;
  result.blocksPlanned = DifferingBlocks(before, planned).size();
  if (before.size() != chip.Size() || planned.size() != chip.Size()) {
    result.holds = ChipHolds::kBefore;  // nothing was touched
    result.failure = "the image is " + std::to_string(planned.size()) + " bytes, the chip " +
                     std::to_string(chip.Size());
    return result;
  }
  const Pass write = WriteBlocks(chip, before, planned, steps, false);
  result.blocksWritten = write.written;
  if (write.ok) {
    result.holds = ChipHolds::kPlanned;
    return result;
  }
  result.failure = write.failure;
  // What the chip holds now decides which blocks go back; unread, every block of before does.
  std::vector<uint8_t> now;
  std::string ignored;
  if (!chip.ReadWhole(&now, &ignored) || now.size() != before.size()) {
    now = before;
    for (uint8_t& byte : now) byte = static_cast<uint8_t>(~byte);
  }
  const Pass back = WriteBlocks(chip, now, before, steps, true);
  result.holds = back.ok ? ChipHolds::kBefore : ChipHolds::kNeither;
  if (!back.ok) result.failure += "; writing back: " + back.failure;
  return result;
}
