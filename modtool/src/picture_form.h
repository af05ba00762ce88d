// The forms a BIOS takes for its EPA logo (module 4002): EPA cells, the AWBM bitmap, and the
// bare form some pristine BIOSes carry (a few 8x14 glyphs). Any other data shows junk or
// stops the board.
#ifndef MODTOOL_PICTURE_FORM_H
#define MODTOOL_PICTURE_FORM_H

#include <cstddef>
#include <cstdint>

namespace modtool {

enum class EpaForm { kNone, kCells, kBitmap, kBareGlyphs };

EpaForm EpaFormOf(const uint8_t* data, size_t size);

// "EPA cells", "AWBM", "bare glyphs", "no form a BIOS takes".
const char* DescribeEpaForm(EpaForm form);

}  // namespace modtool

#endif
