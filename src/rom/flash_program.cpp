#include "rom/flash_program.h"

#include <algorithm>
#include <cstring>

namespace {
// Erases the block at offset and writes its pieces; reports progress only when asked.
void WriteBlock(FlashChip& chip, const uint8_t* image, uint32_t offset, uint32_t end, uint32_t start,
                uint32_t size, const FlashProgress* progress) {
  chip.EraseBlock(start + offset);
  for (uint32_t piece = offset; piece < end; piece += kFlashPiece) {
    chip.WritePiece(image + piece, start + piece);
    if (progress) (*progress)(piece, size);
  }
}

bool BlockMatches(FlashChip& chip, const uint8_t* image, uint32_t offset, uint32_t end, uint32_t start) {
  uint8_t readBack[kFlashPiece];
  for (uint32_t piece = offset; piece < end; piece += kFlashPiece) {
    if (!chip.ReadPiece(readBack, start + piece) || std::memcmp(readBack, image + piece, kFlashPiece) != 0)
      return false;
  }
  return true;
}
}  // namespace

bool ProgramRom(FlashChip& chip, const uint8_t* image, uint32_t size, uint32_t start,
                const FlashProgress& progress) {
  // Whole pieces only: a ROM is a multiple of 64 KB, so nothing is ever left out.
  const uint32_t programmed = size - size % kFlashPiece;
  for (uint32_t offset = 0; offset < programmed; offset += kEraseBlock) {
    const uint32_t end = offset + std::min(kEraseBlock, programmed - offset);
    WriteBlock(chip, image, offset, end, start, size, &progress);
    if (BlockMatches(chip, image, offset, end, start)) continue;
    WriteBlock(chip, image, offset, end, start, size, nullptr);
    if (!BlockMatches(chip, image, offset, end, start)) return false;
  }
  return true;
}

namespace {
bool IsErased(const uint8_t* piece) {
  for (uint32_t i = 0; i < kFlashPiece; ++i)
    if (piece[i] != 0xFF) return false;
  return true;
}

void WriteBlockSparingErased(FlashChip& chip, const uint8_t* image, uint32_t offset, uint32_t end,
                             uint32_t start) {
  chip.EraseBlock(start + offset);
  for (uint32_t piece = offset; piece < end; piece += kFlashPiece)
    if (!IsErased(image + piece)) chip.WritePiece(image + piece, start + piece);
}
}  // namespace

bool WriteBackRom(FlashChip& chip, const uint8_t* image, uint32_t size, uint32_t start) {
  const uint32_t programmed = size - size % kFlashPiece;
  bool whole = true;
  for (uint32_t offset = 0; offset < programmed; offset += kEraseBlock) {
    const uint32_t end = offset + std::min(kEraseBlock, programmed - offset);
    for (int attempt = 0; attempt < 2 && !BlockMatches(chip, image, offset, end, start); ++attempt)
      WriteBlockSparingErased(chip, image, offset, end, start);
    // Every block gets its chance: a block that stays wrong must not leave the later ones new.
    if (!BlockMatches(chip, image, offset, end, start)) whole = false;
  }
  return whole;
}

bool RomHolds(FlashChip& chip, const uint8_t* image, uint32_t size, uint32_t start) {
  return BlockMatches(chip, image, 0, size - size % kFlashPiece, start);
}
