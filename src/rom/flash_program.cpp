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
    chip.ReadPiece(readBack, start + piece);
    if (std::memcmp(readBack, image + piece, kFlashPiece) != 0) return false;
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
