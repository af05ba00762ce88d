#include "rom/rom_flash.h"

#include "platform/files.h"
#include "platform/real_time.h"

bool LoadRomImage(const char* fileName, uint32_t romSize, std::vector<uint8_t>& image) {
  image.clear();
  const bool whole = ReadWholeFile(fileName, image) && image.size() >= romSize;
  if (!whole) image.clear();
  return whole;
}

FlashResult FlashRom(FlashChip& chip, const std::vector<uint8_t>& image, uint32_t start,
                     const FlashProgress& progress) {
  const uint32_t size = chip.Size();
  if (size > image.size()) return FlashResult::kImageShort;
  // Real time only while the ROM is being programmed; the gauge still paints synchronously.
  const RealTimePriority realTime;
  return ProgramRom(chip, image.data(), size, start, progress) ? FlashResult::kDone : FlashResult::kMismatch;
}
