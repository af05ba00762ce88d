#include "rom/rom_dump.h"

#include <cstdio>

void DumpRom(FlashChip& chip, const char* fileName, const FlashProgress& progress) {
  uint32_t address = chip.StartAddress();
  std::FILE* file = std::fopen(fileName, "wb");
  if (!file) return;
  for (uint32_t offset = 0, size; offset < (size = chip.Size()); offset += kFlashPiece) {
    uint8_t piece[kFlashPiece];
    chip.ReadPiece(piece, address);
    std::fwrite(piece, 1, kFlashPiece, file);
    address += kFlashPiece;
    progress(offset, size);
  }
  std::fclose(file);
}
