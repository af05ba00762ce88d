// Turns any picture into a GIF the BIOS takes.
#ifndef PICTURE_PREPARE_PICTURE_H
#define PICTURE_PREPARE_PICTURE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "picture/picture_target.h"
#include "picture/rgb_picture.h"

struct PrepareOptions {
  PictureTarget target = PictureTarget::kLogo;
  bool enlarge = false;  // a picture smaller than 640x480 is scaled up to fit too
  int colours = 256;     // the most colours of the GIF, 2 to 256
};

// The fewest colours a copy made to fit may have.
inline constexpr int kFewestColours = 2;

// A GIF89a file of one image with a global colour table of at most options.colours colours, not
// interlaced: the picture fitted into 640x480 keeping its proportions. A skin's logical screen
// is the image's size. A logo's logical screen is 640x480, with a smaller image where centring
// puts it and the rest in a black palette entry (one of the 256 is kept for it). False with
// `error` (a reason) when there is no memory to scale the picture.
bool PrepareGif(const RgbPicture& picture, const PrepareOptions& options, std::vector<uint8_t>* gif,
                std::string* error);

// A prepared GIF's size as the space check compares it with a target's room.
using GifMeasure = std::function<uint32_t(const std::vector<uint8_t>& gif)>;

struct FittingGif {
  int colours = 0;    // the colours it was prepared in
  uint32_t size = 0;  // its size by the measure
  std::vector<uint8_t> gif;
};

// The GIF PrepareGif makes in the most colours, from options.colours down to kFewestColours,
// whose size by `measure` is at most `room`. The sizes are taken to grow with the colours, so
// the count is found by halving. False with `fitting` holding the copy in the fewest colours
// when even that does not fit, or with `error` (a reason) when there is no memory to scale.
bool PrepareFittingGif(const RgbPicture& picture, const PrepareOptions& options, uint32_t room,
                       const GifMeasure& measure, FittingGif* fitting, std::string* error);

#endif
