// The Win32 console build reaches no chip: Windows has no flashrom library for it.
#include "flash_chip/chip_access.h"

std::unique_ptr<ChipAccess> OpenChip(const std::string&, const std::string&, std::string* error) {
  *error = "the chip options are not on Windows; read the chip with your flash tool and use the ROM image "
           "file commands";
  return nullptr;
}
