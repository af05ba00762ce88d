#include "commands/award_module.h"

#include "lzh/crc16.h"
#include "lzh/member_decoder.h"
#include "lzh/member_header.h"
#include "modtool/award_rom.h"

bool ReadImageModule(const std::vector<uint8_t>& image, uint16_t type, ImageModule* module, std::string* error) {
  *module = ImageModule();
  modtool::RomLayout layout;
  std::string reason;
  if (!modtool::ParseRom(image, layout, reason)) {
    *error = "its modules cannot be read (" + reason + ")";
    return false;
  }
  for (const modtool::Module& candidate : layout.modules) {
    if (candidate.type != type) continue;
    const uint8_t* member = image.data() + candidate.offset;
    const size_t available = image.size() - candidate.offset;
    lzh::MemberHeader header;
    if (lzh::ParseMemberHeader(member, available, header) != lzh::HeaderStatus::kSound ||
        !lzh::DecodeLh5Member(member, available, module->data, reason) ||
        module->data.size() != header.originalSize ||
        lzh::Crc16(module->data.data(), module->data.size()) != header.crc) {
      *error = "its module at offset " + std::to_string(candidate.offset) + " is damaged" +
               (reason.empty() ? std::string() : " (" + reason + ")");
      return false;
    }
    module->found = true;
    module->isAwardPicture = DecodeAwardPicture(module->data.data(), module->data.size(), &module->picture, &reason);
    return true;
  }
  return true;
}

std::string DescribeAwardPicture(const AwardPicture& picture) {
  const std::string size = std::to_string(picture.picture.width) + "x" + std::to_string(picture.picture.height);
  switch (picture.format) {
    case AwardPictureFormat::kEpaCells:
      return "EPA cells " + std::to_string(picture.picture.width / kCellWidth) + "x" +
             std::to_string(picture.picture.height / kCellHeight) + " (" + size + ")";
    case AwardPictureFormat::kBitmap4: return "4-bit AWBM " + size;
    case AwardPictureFormat::kBitmap8: return "8-bit AWBM " + size;
  }
  return size;
}

std::vector<uint8_t> AwardPictureAsGif(const AwardPicture& picture) { return EncodeGif(picture.picture); }
