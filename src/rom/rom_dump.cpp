#include "rom/rom_dump.h"

#include <cstdio>

#include "state/work_files.h"

DumpResult DumpRom(FlashChip& chip, const char* fileName, const FlashProgress& progress) {
  RemoveWorkFile(fileName);
  uint32_t address = chip.StartAddress();
  std::FILE* file = std::fopen(fileName, "wb");
  if (!file) return DumpResult::kNotWritten;
  bool read = true, whole = true;
  for (uint32_t offset = 0, size; read && offset < (size = chip.Size()); offset += kFlashPiece) {
    uint8_t piece[kFlashPiece];
    read = chip.ReadPiece(piece, address);
    whole = std::fwrite(piece, 1, kFlashPiece, file) == kFlashPiece && whole;
    address += kFlashPiece;
    progress(offset, size);
  }
  whole = std::fclose(file) == 0 && whole;
  if (read && whole) return DumpResult::kDone;
  RemoveWorkFile(fileName);
  return read ? DumpResult::kNotWritten : DumpResult::kUnreadable;
}
