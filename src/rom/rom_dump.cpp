#include "rom/rom_dump.h"

#include <cstdio>

#include "state/work_files.h"

bool DumpRom(FlashChip& chip, const char* fileName, const FlashProgress& progress) {
  RemoveWorkFile(fileName);
  uint32_t address = chip.StartAddress();
  std::FILE* file = std::fopen(fileName, "wb");
  if (!file) return false;
  bool whole = true;
  for (uint32_t offset = 0, size; offset < (size = chip.Size()); offset += kFlashPiece) {
    uint8_t piece[kFlashPiece];
    chip.ReadPiece(piece, address);
    whole = std::fwrite(piece, 1, kFlashPiece, file) == kFlashPiece && whole;
    address += kFlashPiece;
    progress(offset, size);
  }
  whole = std::fclose(file) == 0 && whole;
  if (!whole) RemoveWorkFile(fileName);
  return whole;
}
