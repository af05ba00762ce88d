// Turns any picture into a GIF the BIOS takes.
#ifndef PICTURE_PREPARE_PICTURE_H
#define PICTURE_PREPARE_PICTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture_target.h"
#include "picture/rgb_picture.h"

struct PrepareOptions {
  PictureTarget target = PictureTarget::kLogo;
  bool enlarge = false;  // a picture smaller than 640x480 is scaled up to fit too
};

// A GIF89a file of one image with a global colour table of at most 256 colours, not
// interlaced: the picture fitted into 640x480 keeping its proportions. A skin's logical screen
// is the image's size. A logo's logical screen is 640x480, with a smaller image where centring
// puts it and the rest in a black palette entry (one of the 256 is kept for it). False with
// `error` (a reason) when there is no memory to scale the picture.
bool PrepareGif(const RgbPicture& picture, const PrepareOptions& options, std::vector<uint8_t>* gif,
                std::string* error);

#endif
