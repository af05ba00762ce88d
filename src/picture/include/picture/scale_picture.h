// Resampling a picture to another size.
#ifndef PICTURE_SCALE_PICTURE_H
#define PICTURE_SCALE_PICTURE_H

#include "picture/rgb_picture.h"

// The picture at width x height, filtered in linear light (the sRGB values decoded before and
// encoded after), so that fine detail keeps its brightness: a smaller size takes the mean of
// the source each dot covers, a larger one interpolates linearly. In whole numbers, so every
// build scales to the same bytes. The same size is a copy. False when there is no memory for
// its buffers.
bool ScalePicture(const RgbPicture& picture, int width, int height, RgbPicture* scaled);

#endif
