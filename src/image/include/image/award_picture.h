// The pictures an Award BIOS shows in its own formats: the EPA logo in text-mode cells
// (version 1) and the Award bitmap "AWBM" (version 2, 4-bit planar or 8-bit packed pixels,
// an "RGB " palette of 6-bit values), as the real BIOS images hold them.
#ifndef IMAGE_AWARD_PICTURE_H
#define IMAGE_AWARD_PICTURE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image/gif_writer.h"

enum class AwardPictureFormat {
  kEpaCells,  // version 1: 8x14 dots a cell, two of the 16 text colours each
  kBitmap4,   // "AWBM", 16 colours
  kBitmap8,   // "AWBM", 256 colours
};

// A cell of a version 1 picture, in dots.
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;
// The small Award logo that follows the cells of a version 1 file: 5 cells of glyph rows.
inline constexpr size_t kEpaTrailerSize = 5 * kCellHeight;

struct AwardPicture {
  AwardPictureFormat format = AwardPictureFormat::kBitmap4;
  // Palette entries hold 8-bit values widened from the 6-bit ones a BIOS programs (see
  // WidenColour), so that writing them again gives the same bytes. A version 1 picture uses
  // the 16 text colours (kTextColours); its width and height are whole cells.
  IndexedPicture picture;
  std::vector<uint8_t> epaTrailer;  // version 1 only: what follows the cells, kept as it was
};

// The 16 colours of the BIOS's text screen, as 6-bit values widened to 8 bits.
extern const uint8_t kTextColours[16][3];

// A 6-bit DAC value as 8 bits (its top bits repeated below) and back (rounded).
uint8_t WidenColour(uint8_t sixBit);
uint8_t NarrowColour(uint8_t eightBit);

// Which form the bytes have, told by their content: "AWBM" with a size that matches its
// width, height and palette, or a version 1 header whose cells and small logo fill the file
// exactly. False when they are neither.
bool AwardPictureFormatOf(const uint8_t* data, size_t size, AwardPictureFormat* format);

// Reads a module's data. False with `error` (a phrase) when the bytes are not one of the
// three forms.
bool DecodeAwardPicture(const uint8_t* data, size_t size, AwardPicture* picture, std::string* error);

// Writes the picture in its format. A version 1 picture must be whole cells (at most 255
// each way) of text colours, two at most in a cell, one of them (the cell's background) among
// the first 8: the BIOS shows the high half of a background as blinking. A bitmap is at most
// 65535 dots each way, a 4-bit one of at most 16 colours. False with `error` when the
// picture breaks one of those.
bool EncodeAwardPicture(const AwardPicture& picture, std::vector<uint8_t>* bytes, std::string* error);

#endif
