// A flash chip reached through a programmer: the few operations the chip commands need, so that
// they run against flashrom's library on Linux and against an in-memory chip in tests.
#ifndef LUMORA_FLASH_CHIP_CHIP_ACCESS_H
#define LUMORA_FLASH_CHIP_CHIP_ACCESS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChipAccess {
 public:
  virtual ~ChipAccess() = default;
  virtual std::string Name() const = 0;  // the chip as the probe named it
  virtual uint32_t Size() const = 0;     // bytes
  // Reads the whole chip. False with a one-line reason.
  virtual bool ReadWhole(std::vector<uint8_t>* bytes, std::string* error) = 0;
  // Puts image[offset, offset + length) on the chip (image holds Size() bytes; offset and length
  // are whole erase blocks of the chip), leaving the rest of the chip as it is, and checks what
  // it wrote. False with a one-line reason when the chip refused it or holds other bytes there.
  virtual bool WriteBlock(const std::vector<uint8_t>& image, uint32_t offset, uint32_t length,
                          std::string* error) = 0;
};

// Opens the chip on programmer ("internal", "dummy:emulate=...", flashrom's "NAME[:PARAMS]"
// form), probing for chipName when it is not empty. Null with a one-line reason saying what to
// do: no chip found, more than one (named, to choose with --flash-chip), the programmer refused.
std::unique_ptr<ChipAccess> OpenChip(const std::string& programmer, const std::string& chipName,
                                     std::string* error);

#endif
