#include "rom/rom_flash.h"

#include "state/program_state.h"
#include "state/work_files.h"
#include "rom/board_flash_chip.h"
#include "rom/flash_messages.h"
#include "rom/flash_program.h"
#include "rom/gauge.h"
#include "rom/gauge_rule.h"
#include "rom/rom_select.h"
#include "ui/message_box.h"

bool LoadRomImage(const char* fileName, uint32_t romSize, std::vector<uint8_t>& image) {
  image.clear();
  HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD size = GetFileSize(file, nullptr);
  DWORD read = 0;
  bool whole = size != INVALID_FILE_SIZE && size >= romSize;
  if (whole) {
    image.resize(size);
    whole = size == 0 || (ReadFile(file, image.data(), size, &read, nullptr) && read == size);
  }
  CloseHandle(file);
  if (!whole) image.clear();
  return whole;
}

FlashResult FlashRom(HWND window, FlashChip& chip, const std::vector<uint8_t>& image, uint32_t start,
                     uint32_t base, uint32_t step) {
  const uint32_t size = chip.Size();
  if (size > image.size()) return FlashResult::kImageShort;
  // Real time only while the ROM is being programmed; the gauge still paints synchronously.
  SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
  const bool verified = ProgramRom(chip, image.data(), size, start, [&](uint32_t offset, uint32_t romSize) {
    AdvanceGauge(window, offset, romSize, base, step);
  });
  SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
  return verified ? FlashResult::kDone : FlashResult::kMismatch;
}

namespace {
// The message for a ROM whose flash did not complete.
const char* FailureMessage(FlashResult result, const char* imageMessage) {
  return result == FlashResult::kImageShort ? imageMessage : kFlashVerifyMessage;
}
}  // namespace

int FlashRomsOn(HWND window, FlashChip& chip) {
  const uint32_t start = chip.StartAddress();
  const bool dualRom = gBoardFeatures.dualRomUsable != 0;
  const uint32_t step = dualRom ? kGaugeStepTwoRoms : kGaugeStepOneRom;
  const uint32_t romSize = chip.Size();

  // Nothing is erased unless every image to be written is there in full.
  std::vector<uint8_t> rom2Image, rom1Image;
  if (dualRom && !LoadRomImage(WorkFiles::kRom2Image, romSize, rom2Image)) {
    ShowError(window, kRom2ImageMessage);
    return 0;
  }
  if (!LoadRomImage(WorkFiles::kRom1Image, romSize, rom1Image)) {
    ShowError(window, kRom1ImageMessage);
    return 0;
  }

  chip.EnableWrite();
  if (dualRom) {
    if (!SelectRom(2)) {
      ShowError(window, kRom2NotLiveForFlashMessage);
      return 0;
    }
    FlashResult result = FlashRom(window, chip, rom2Image, start, kGaugeBaseFirstRom, step);
    if (result != FlashResult::kDone) {
      ShowError(window, FailureMessage(result, kRom2ImageMessage));
      return 0;
    }
    if (!SelectRom(1)) {
      ShowError(window, kRom1NotLiveAfterRom2Message);
      return 0;
    }
  }
  if (!SelectRom(1)) {
    ShowError(window, kRom1NotLiveForFlashMessage);
    return 0;
  }
  const uint32_t base = dualRom ? kGaugeBaseSecondRom : kGaugeBaseFirstRom;
  FlashResult result = FlashRom(window, chip, rom1Image, start, base, step);
  if (result != FlashResult::kDone) {
    ShowError(window, FailureMessage(result, kRom1ImageMessage));
    return 0;
  }
  chip.DisableWrite();
  gRebootFlag = 1;
  DestroyWindow(window);
  return 1;
}

void FlashRoms(HWND window) {
  BoardFlashChip chip;
  FlashRomsOn(window, chip);
}
