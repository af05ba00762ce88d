#include "image/award_picture.h"

#include "award_formats.h"

namespace {
// 0, 2Ah, 15h and 3Fh: the levels of the text screen's colours.
constexpr uint8_t kNone = 0, kHalf = 0xAA, kThird = 0x55, kFull = 0xFF;
}  // namespace

const uint8_t kTextColours[16][3] = {
    {kNone, kNone, kNone},   {kNone, kNone, kHalf},   {kNone, kHalf, kNone},   {kNone, kHalf, kHalf},
    {kHalf, kNone, kNone},   {kHalf, kNone, kHalf},   {kHalf, kThird, kNone},  {kHalf, kHalf, kHalf},
    {kThird, kThird, kThird}, {kThird, kThird, kFull}, {kThird, kFull, kThird}, {kThird, kFull, kFull},
    {kFull, kThird, kThird}, {kFull, kThird, kFull},  {kFull, kFull, kThird},  {kFull, kFull, kFull},
};

uint8_t WidenColour(uint8_t sixBit) {
  const unsigned value = sixBit & 0x3Fu;
  return static_cast<uint8_t>(value << 2 | value >> 4);
}

uint8_t NarrowColour(uint8_t eightBit) { return static_cast<uint8_t>((eightBit * 63u + 127u) / 255u); }

bool AwardPictureFormatOf(const uint8_t* data, size_t size, AwardPictureFormat* format) {
  if (IsAwardBitmap(data, size, format)) return true;
  if (!IsEpaCells(data, size)) return false;
  *format = AwardPictureFormat::kEpaCells;
  return true;
}

bool DecodeAwardPicture(const uint8_t* data, size_t size, AwardPicture* picture, std::string* error) {
  AwardPictureFormat format;
  if (!AwardPictureFormatOf(data, size, &format)) {
    *error = "it is neither an AWBM bitmap nor an EPA picture of text cells";
    return false;
  }
  return format == AwardPictureFormat::kEpaCells ? DecodeEpaCells(data, size, picture, error)
                                                 : DecodeAwardBitmap(data, size, picture, error);
}

bool EncodeAwardPicture(const AwardPicture& picture, std::vector<uint8_t>* bytes, std::string* error) {
  if (picture.picture.pixels.size() != static_cast<size_t>(picture.picture.width) * picture.picture.height) {
    *error = "its pixels do not fill its size";
    return false;
  }
  return picture.format == AwardPictureFormat::kEpaCells ? EncodeEpaCells(picture, bytes, error)
                                                         : EncodeAwardBitmap(picture, bytes, error);
}
