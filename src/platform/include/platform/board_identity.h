// What the commands read of the board besides its flash ROM and GPIO lines: the board library
// in the program, the simulated board's portable core in the native tests.
#ifndef LUMORA_PLATFORM_BOARD_IDENTITY_H
#define LUMORA_PLATFORM_BOARD_IDENTITY_H

#include <cstdint>

class BoardIdentity {
 public:
  virtual ~BoardIdentity() = default;
  // Additional board data byte index (1: full-screen logo flag, 4: sense line, 5: toggle line);
  // 0xFF when it cannot be read.
  virtual uint8_t AdditionalData(int index) = 0;
  virtual bool SupportsBastionBiosII() = 0;
  virtual bool SupportsPrism() = 0;
  virtual bool SupportsCadenza() = 0;
  // selector 0: BIOS model name, 1: BIOS version, as zero-ended text of at most size - 1
  // characters. False when the board data cannot be read.
  virtual bool BiosText(int selector, char* buffer, int size) = 0;
  // The chipset's PCI vendor id; 0xFFFF when it cannot be read.
  virtual uint16_t PciVendor() = 0;
};

#endif
