// The size a picture takes on the BIOS's 640x480 screen.
#ifndef PICTURE_FIT_PICTURE_H
#define PICTURE_FIT_PICTURE_H

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The largest size of the same proportions (rounded, at least 1x1) that fits into the area.
// A picture that fits already keeps its size unless `enlarge` is set.
PictureSize FitIntoArea(int width, int height, PictureSize area, bool enlarge);

// The largest size of the same proportions (rounded, at least 1x1) that fits into 640x480.
// A picture that fits already keeps its size unless `enlarge` is set.
PictureSize FitIntoScreen(int width, int height, bool enlarge);

#endif
