// Whether the BIOS takes a picture as it is, by the program's own picture check.
#ifndef PICTURE_PICTURE_VERDICT_H
#define PICTURE_PICTURE_VERDICT_H

#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture_target.h"

struct PictureVerdict {
  bool takenAsIs = false;
  std::string line;  // one line for the user: taken as it is, or why not
};

// Runs the picture check on the file as the update would, its name telling its kind; a BMP
// is measured by decoding it. For a Prism skin, a GIF smaller than 640x480 is taken but the
// line says that it does not fill the screen. Only reads the file.
PictureVerdict JudgePicture(const std::string& path, PictureTarget target);

// The same judgement of the picture's bytes as read once from path, whose name tells its kind.
PictureVerdict JudgePicture(const std::string& path, const std::vector<uint8_t>& bytes, PictureTarget target);

// The size of the BMP at path as our decoder reads it: the one rule by which the picture check
// measures a BMP, for Load Image's verdict and the update alike. False when it is no BMP the
// decoder reads.
bool DecodedBitmapSize(const char* path, int* width, int* height);
bool DecodedBitmapSize(const std::vector<uint8_t>& bytes, int* width, int* height);

#endif
