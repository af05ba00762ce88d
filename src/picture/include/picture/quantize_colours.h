// Colour reduction to a palette of at most 256 colours.
#ifndef PICTURE_QUANTIZE_COLOURS_H
#define PICTURE_QUANTIZE_COLOURS_H

#include "image/gif_writer.h"
#include "picture/rgb_picture.h"

// The picture (at most 65535 pixels wide and high) in at most maxColours (1..256) colours.
// A picture of no more colours than that keeps every pixel exactly. Otherwise the palette
// comes from a median cut refined towards the colours' means, and the pixels are mapped
// with Floyd-Steinberg error diffusion in alternating directions, so that gradients keep
// their shades without bands; three quarters of the error is passed on, and at most 24 levels
// a channel reach one pixel, which keeps photos as like their sources as the best quantizers
// make them and compresses them smaller than full diffusion.
IndexedPicture QuantizeColours(const RgbPicture& picture, int maxColours);

// An indexed picture of the picture's size, every pixel index 0, no palette yet.
IndexedPicture Blank(const RgbPicture& picture);

// Maps the picture onto the palette `indexed` holds already (its colourCount entries), with
// the same error diffusion; `indexed` has the picture's size.
void MapWithDiffusion(const RgbPicture& picture, IndexedPicture* indexed);

#endif
