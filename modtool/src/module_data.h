// Decodes a module's data piece by piece, never holding it whole, to learn its size and CRC.
#ifndef MODTOOL_MODULE_DATA_H
#define MODTOOL_MODULE_DATA_H

#include <cstdint>
#include <string>

#include "modtool/award_rom.h"

namespace modtool {

// Whether the module's data (method, data after its header) decodes to exactly originalSize
// bytes whose CRC is crc. False with a one-line reason. Work and memory stay bounded: a
// module declaring more than kMaxModuleOriginalSize is refused before decoding.
bool CheckModuleData(const uint8_t* member, const Module& module, uint16_t crc, std::string& problem);

}  // namespace modtool

#endif
