// Moves the images of a GIF to the middle of a 640x480 screen, in place.
#ifndef IMAGE_CENTRE_GIF_H
#define IMAGE_CENTRE_GIF_H

#include <cstdint>
#include <vector>

// Adds dx = 320 - W/2 and dy = 240 - H/2 (W, H: the logical screen size) to the left and
// top fields of every image descriptor before the trailer, modulo 65536. No other byte of
// the file changes; a file that ends early keeps the rewrites made so far. Returns 1 when
// the file was walked; 0 when it cannot be opened for reading and writing, does not start
// with a GIF signature (it is then left untouched), or a rewrite could not be stored.
int CentreGif(const char* path);

// The same on a GIF file's bytes in memory: true when they were walked (a GIF), false when they
// are left as they are.
bool CentreGifBytes(std::vector<uint8_t>& bytes);

// How far CentreGif moves the images of a GIF whose logical screen is width x height:
// dx = 320 - width / 2 and dy = 240 - height / 2.
long CentringShiftX(long width);
long CentringShiftY(long height);

#endif
