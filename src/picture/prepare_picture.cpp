#include "picture/prepare_picture.h"

#include "image/centre_gif.h"
#include "image/gif_writer.h"
#include "picture/fit_picture.h"
#include "picture/picture_texts.h"
#include "picture/quantize_colours.h"
#include "picture/scale_picture.h"

namespace {

constexpr int kMaxColours = 256;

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

}  // namespace

bool PrepareGif(const RgbPicture& picture, const PrepareOptions& options, std::vector<uint8_t>* gif,
                std::string* error) {
  const PictureSize size = FitIntoScreen(picture.width, picture.height, options.enlarge);
  RgbPicture fitted;
  if (!ScalePicture(picture, size.width, size.height, &fitted)) {
    *error = picture_text::kOutOfMemory;
    return false;
  }
  const bool onBlackScreen =
      options.target == PictureTarget::kLogo && (size.width != kScreenWidth || size.height != kScreenHeight);
  IndexedPicture indexed = QuantizeColours(fitted, onBlackScreen ? kMaxColours - 1 : kMaxColours);
  GifPlacement placement;
  if (onBlackScreen) {
    placement.screenWidth = kScreenWidth;
    placement.screenHeight = kScreenHeight;
    // Where centring a GIF of the image's own size would put it.
    placement.left = static_cast<uint16_t>(CentringShiftX(size.width));
    placement.top = static_cast<uint16_t>(CentringShiftY(size.height));
    placement.background = BlackEntry(indexed);
  }
  *gif = EncodeGif(indexed, placement);
  return true;
}
