// Run-length coded BMPs (RLE8, RLE4) turned into uncompressed 8-bit ones, which the general
// decoder reads.
#ifndef PICTURE_BMP_RLE_H
#define PICTURE_BMP_RLE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bmp_layout.h"

// Writes into `bmp` a BMP with the same size and palette, 8 bits a pixel, uncompressed.
// Pixels the runs skip (by a jump or an early end of line or bitmap) take colour index 0, as
// do runs past the row's end, which are dropped. Data that ends early ends the bitmap there.
// False with `error` when the headers do not describe a bottom-up RLE bitmap of a sane size.
bool ExpandRleBmp(const uint8_t* data, size_t size, const BmpLayout& layout, long long maxPixels,
                  std::vector<uint8_t>* bmp, std::string* error);

#endif
