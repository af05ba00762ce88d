// The pictures of the generated boards: start-up screens drawn from a seed, and the small
// 16-colour EPA logo bitmap.
#ifndef BOARDS_PICTURES_H
#define BOARDS_PICTURES_H

#include <cstdint>
#include <vector>

#include "image/gif_writer.h"

// A start-up screen: a dithered gradient, an emblem, lines of text-like glyphs and a little
// grain, in colours derived from the seed. Plausible in content and in GIF size.
IndexedPicture DrawScreen(uint16_t width, uint16_t height, uint64_t seed);

// A 16-colour BMP file of width x height (the small EPA logo).
std::vector<uint8_t> MakeSmallBmp(uint16_t width, uint16_t height, uint64_t seed);

#endif
