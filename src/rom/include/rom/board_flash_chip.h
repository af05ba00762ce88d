// The board library's flash ROM as a FlashChip.
#ifndef LUMORA_ROM_BOARD_FLASH_CHIP_H
#define LUMORA_ROM_BOARD_FLASH_CHIP_H

#include "platform/hardware.h"
#include "rom/flash_chip.h"

// Results of the library's erase and write calls are not looked at: the read-back of every block
// tells whether the ROM holds the image. A read's result is kept: a ROM that could not be read is
// not a damaged one.
class BoardFlashChip : public FlashChip {
 public:
  uint32_t StartAddress() override { return gBiosRom->GetStartAddress(); }
  uint32_t Size() override { return gBiosRom->GetSize(); }
  void EnableWrite() override { gBiosRom->EnableWrite(); }
  void DisableWrite() override { gBiosRom->DisableWrite(); }
  void EraseBlock(uint32_t address) override { gBiosRom->Erase(address, kEraseBlock); }
  void WritePiece(const uint8_t* data, uint32_t address) override { gBiosRom->Write(data, address); }
  bool ReadPiece(uint8_t* buffer, uint32_t address) override {
    return gBiosRom->Read(buffer, address, kFlashPiece) != 0;
  }
};

#endif
