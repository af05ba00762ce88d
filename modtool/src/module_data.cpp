#include "module_data.h"

#include "lzh/crc16.h"
#include "lzh/member_decoder.h"
#include "text_util.h"

namespace modtool {

bool CheckModuleData(const uint8_t* member, const Module& module, uint16_t crc, std::string& problem) {
  if (module.originalSize > kMaxModuleOriginalSize) {
    problem = Format("declares %u bytes once decoded; no BIOS module is larger than %lu", module.originalSize,
                     Long(kMaxModuleOriginalSize));
    return false;
  }
  uint16_t sum = 0;
  std::string reason;
  const bool decoded = lzh::DecodeMemberPieces(
      member, module.size, [&sum](const uint8_t* piece, size_t size) { sum = lzh::Crc16(piece, size, sum); },
      reason);
  if (!decoded) {
    problem = "data does not decode: " + reason;
    return false;
  }
  if (sum != crc) {
    problem = "CRC of the decoded data is wrong";
    return false;
  }
  return true;
}

}  // namespace modtool
