// What programming a flash ROM needs of the board: the board library in the program, a model
// or a counting wrapper in tests. No Windows types.
#ifndef LUMORA_ROM_FLASH_CHIP_H
#define LUMORA_ROM_FLASH_CHIP_H

#include <cstdint>

constexpr uint32_t kFlashPiece = 16;       // bytes per read and per write
constexpr uint32_t kEraseBlock = 0x10000;  // bytes per erase

class FlashChip {
 public:
  virtual ~FlashChip() = default;
  virtual uint32_t StartAddress() = 0;  // absolute address of the live ROM's first byte
  virtual uint32_t Size() = 0;          // the live ROM's size in bytes
  virtual void EnableWrite() = 0;
  virtual void DisableWrite() = 0;
  // Sets the kEraseBlock bytes at a block-aligned absolute address to 0xFF.
  virtual void EraseBlock(uint32_t address) = 0;
  // Programs kFlashPiece bytes (flash can only clear bits).
  virtual void WritePiece(const uint8_t* data, uint32_t address) = 0;
  // Reads kFlashPiece bytes; false when the chip did not deliver them (the buffer is no content).
  virtual bool ReadPiece(uint8_t* buffer, uint32_t address) = 0;
};

#endif
