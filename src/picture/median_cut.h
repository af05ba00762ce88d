// Chooses a palette for a picture's colours: median cut by variance, then a few rounds of
// moving each entry to the mean of the colours nearest to it.
#ifndef PICTURE_MEDIAN_CUT_H
#define PICTURE_MEDIAN_CUT_H

#include <cstdint>
#include <vector>

#include "picture/rgb_picture.h"

struct ColourCount {
  uint32_t rgb;  // 0xRRGGBB
  uint32_t count;
};

// Each colour of the picture once, with how many pixels have it, in increasing rgb order.
std::vector<ColourCount> CountColours(const RgbPicture& picture);

// Fills palette with at most maxColours (1..256) entries for the colours and returns how
// many. Boxes of colours are split, the one of the largest squared error first, along their
// widest channel at the point that leaves the least error. Of more than 32768 colours, cells
// of 4 levels a channel take the colours' place.
int ChoosePalette(const std::vector<ColourCount>& colours, int maxColours, uint8_t palette[][3]);

#endif
