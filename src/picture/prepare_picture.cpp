#include "picture/prepare_picture.h"

#include <algorithm>

#include "image/centre_gif.h"
#include "image/gif_writer.h"
#include "picture/fit_picture.h"
#include "picture/picture_texts.h"
#include "picture/quantize_colours.h"
#include "picture/scale_picture.h"

namespace {

// The index of black in the palette, added to it when missing (the palette then has room).
uint8_t BlackEntry(IndexedPicture& picture) {
  for (int i = 0; i < picture.colourCount; ++i) {
    const uint8_t* entry = picture.palette[i];
    if (entry[0] == 0 && entry[1] == 0 && entry[2] == 0) return static_cast<uint8_t>(i);
  }
  const int added = picture.colourCount++;
  picture.palette[added][0] = picture.palette[added][1] = picture.palette[added][2] = 0;
  return static_cast<uint8_t>(added);
}

bool FitIntoTheScreen(const RgbPicture& picture, const PrepareOptions& options, RgbPicture* fitted,
                      std::string* error) {
  const PictureSize size = FitIntoScreen(picture.width, picture.height, options.enlarge);
  if (!ScalePicture(picture, size.width, size.height, fitted)) {
    *error = picture_text::kOutOfMemory;
    return false;
  }
  return true;
}

// The fitted picture as a GIF in at most `colours` colours.
std::vector<uint8_t> EncodeFitted(const RgbPicture& fitted, PictureTarget target, int colours) {
  colours = std::min(256, std::max(kFewestColours, colours));
  const bool onBlackScreen =
      target == PictureTarget::kLogo && (fitted.width != kScreenWidth || fitted.height != kScreenHeight);
  // On the black screen one entry is kept for the black around the picture.
  IndexedPicture indexed = QuantizeColours(fitted, onBlackScreen ? colours - 1 : colours);
  GifPlacement placement;
  if (onBlackScreen) {
    placement.screenWidth = kScreenWidth;
    placement.screenHeight = kScreenHeight;
    // Where centring a GIF of the image's own size would put it.
    placement.left = static_cast<uint16_t>(CentringShiftX(fitted.width));
    placement.top = static_cast<uint16_t>(CentringShiftY(fitted.height));
    placement.background = BlackEntry(indexed);
  }
  return EncodeGif(indexed, placement);
}

}  // namespace

bool PrepareGif(const RgbPicture& picture, const PrepareOptions& options, std::vector<uint8_t>* gif,
                std::string* error) {
  RgbPicture fitted;
  if (!FitIntoTheScreen(picture, options, &fitted, error)) return false;
  *gif = EncodeFitted(fitted, options.target, options.colours);
  return true;
}

bool PrepareFittingGif(const RgbPicture& picture, const PrepareOptions& options, uint32_t room,
                       const GifMeasure& measure, FittingGif* fitting, std::string* error) {
  RgbPicture fitted;
  if (!FitIntoTheScreen(picture, options, &fitted, error)) return false;
  auto attempt = [&](int colours) {
    FittingGif copy;
    copy.colours = colours;
    copy.gif = EncodeFitted(fitted, options.target, colours);
    copy.size = measure(copy.gif);
    return copy;
  };
  const int most = std::min(256, std::max(kFewestColours, options.colours));
  *fitting = attempt(most);
  if (fitting->size <= room) return true;
  FittingGif fewest = attempt(kFewestColours);
  if (fewest.size > room) {
    *fitting = std::move(fewest);
    return false;
  }
  // fewest fits and `most` does not: halve the colours between them.
  int fits = kFewestColours, fails = most;
  *fitting = std::move(fewest);
  while (fails - fits > 1) {
    const int middle = fits + (fails - fits) / 2;
    FittingGif copy = attempt(middle);
    if (copy.size <= room) {
      fits = middle;
      *fitting = std::move(copy);
    } else {
      fails = middle;
    }
  }
  return true;
}
