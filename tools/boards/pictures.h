// The pictures of the generated boards: start-up screens drawn from a seed, and the small
// EPA logo in the BIOS's own text-mode format (version 1).
#ifndef BOARDS_PICTURES_H
#define BOARDS_PICTURES_H

#include <cstdint>
#include <vector>

#include "image/gif_writer.h"

// A start-up screen: a dithered gradient, an emblem, lines of text-like glyphs and a little
// grain, in colours derived from the seed. Plausible in content and in GIF size.
IndexedPicture DrawScreen(uint16_t width, uint16_t height, uint64_t seed);

// An EPA logo of version 1: a byte of columns and one of rows of text-mode cells, then one
// attribute byte per cell (background colour in the upper half, foreground in the lower), then
// each cell's 14 rows of 8 dots, one byte a row, the leftmost dot in the top bit.
constexpr int kEpaCellWidth = 8;
constexpr int kEpaCellHeight = 14;
std::vector<uint8_t> MakeEpaLogo(uint8_t columns, uint8_t rows, uint64_t seed);

#endif
