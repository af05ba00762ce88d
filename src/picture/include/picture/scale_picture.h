// Resampling a picture to another size.
#ifndef PICTURE_SCALE_PICTURE_H
#define PICTURE_SCALE_PICTURE_H

#include "picture/rgb_picture.h"

// The picture at width x height, filtered in linear light (the sRGB values decoded before and
// encoded after), so that fine detail keeps its brightness. The same size is a copy. False
// when the resampler finds no memory for its buffers.
bool ScalePicture(const RgbPicture& picture, int width, int height, RgbPicture* scaled);

#endif
