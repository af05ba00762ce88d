// A picture module of a ROM image in the BIOS's own forms (EPA cells, AWBM): found by its type,
// its data decoded whole with its CRC checked, and its picture read.
#ifndef LUMORA_COMMANDS_AWARD_MODULE_H
#define LUMORA_COMMANDS_AWARD_MODULE_H

#include <cstdint>
#include <string>
#include <vector>

#include "image/award_picture.h"

struct ImageModule {
  bool found = false;          // the image holds a module of the type
  std::vector<uint8_t> data;   // its data, decoded, its CRC checked
  bool isAwardPicture = false;  // the data is an EPA or AWBM picture
  AwardPicture picture;         // then its picture
};

// The first module of `type` in the image. False with a one-line reason when the image's
// modules cannot be walked or the module's data does not decode to its size and CRC; a missing
// module is no fault (found stays false).
bool ReadImageModule(const std::vector<uint8_t>& image, uint16_t type, ImageModule* module, std::string* error);

// The words for a picture's form and size: "EPA cells 17x6 (136x84)", "4-bit AWBM 640x480".
std::string DescribeAwardPicture(const AwardPicture& picture);

// The picture as a GIF file, for a user to look at or keep: every dot in its colour.
std::vector<uint8_t> AwardPictureAsGif(const AwardPicture& picture);

#endif
