#include "picture_form.h"

#include "image/award_picture.h"

namespace modtool {
namespace {

// Whole glyphs of 14 rows, fewer than 256 bytes: no header, nothing else.
constexpr size_t kMaxBareGlyphBytes = 256;

}  // namespace

EpaForm EpaFormOf(const uint8_t* data, size_t size) {
  AwardPictureFormat format;
  if (AwardPictureFormatOf(data, size, &format))
    return format == AwardPictureFormat::kEpaCells ? EpaForm::kCells : EpaForm::kBitmap;
  if (size > 0 && size < kMaxBareGlyphBytes && size % kCellHeight == 0) return EpaForm::kBareGlyphs;
  return EpaForm::kNone;
}

const char* DescribeEpaForm(EpaForm form) {
  switch (form) {
    case EpaForm::kCells: return "EPA cells";
    case EpaForm::kBitmap: return "AWBM";
    case EpaForm::kBareGlyphs: return "bare glyphs";
    case EpaForm::kNone: break;
  }
  return "no form a BIOS takes";
}

}  // namespace modtool
