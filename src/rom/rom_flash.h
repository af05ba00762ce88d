// Writing the ROM image work files back into the flash ROM(s) after an update or a dual-BIOS
// switch has prepared them.
#ifndef LUMORA_ROM_ROM_FLASH_H
#define LUMORA_ROM_ROM_FLASH_H

#include <windows.h>

#include <cstdint>
#include <vector>

class FlashChip;

// Writes ROM 2 from "~tt@323!.tmp" (when dual ROM usable) and then ROM 1 from "~tt@123!.tmp",
// with the gauge, then sets the reboot flag and destroys window. Call it only after the images
// have passed VerifyImagesForFlash, with a busy UiPhase shown and the gauge at 0.
// Before anything is erased both images are read whole: one that cannot be opened or is shorter
// than the ROM stops with "Lumora runtime error!(001)" (ROM 2) or "(002)" (ROM 1). Every block
// is read back after writing; a block that still differs after one more erase and write stops
// with "Lumora runtime error!(009)". Failures to make a ROM live give "(007)", "(008)", "(015)".
// After any failure the reboot flag stays 0 and window stays open, its busy phase still shown.
void FlashRoms(HWND window);

// FlashRoms on a given chip (the board library's, or a test's wrapper over it). Returns 1 when
// every ROM was written and verified (the window is then destroyed), 0 after a failure.
int FlashRomsOn(HWND window, FlashChip& chip);

// Reads the whole work file fileName into image. False when it cannot be opened or read, or
// holds fewer than romSize bytes.
bool LoadRomImage(const char* fileName, uint32_t romSize, std::vector<uint8_t>& image);

// Writes image into the live ROM from start (ROM size bytes, never more than image holds), each
// 64 KB block erased first and read back after, the process at real-time priority for the loop.
// The gauge advances from base by step.
enum class FlashResult {
  kDone,
  kImageShort,  // the live ROM is larger than the image: nothing was erased
  kMismatch,    // a block still differed after a second erase and write
};
FlashResult FlashRom(HWND window, FlashChip& chip, const std::vector<uint8_t>& image, uint32_t start,
                     uint32_t base, uint32_t step);

#endif
