// The pictures a ROM image's BIOS shows, each in the form and size its module holds: what
// info tells, and what a picture for it is prepared as.
#ifndef LUMORA_CLI_COMMANDS_PICTURE_FORMS_H
#define LUMORA_CLI_COMMANDS_PICTURE_FORMS_H

#include <cstdint>
#include <string>
#include <vector>

struct PictureForm {
  const char* slot;  // "epa", "logo", "prism", "cadenza": the command line's word
  const char* what;  // "EPA logo", "full-screen logo", "Prism skin", "Cadenza skin"
  uint16_t type;     // its module type
  std::string form;  // "EPA cells 17x6 (136x84), 2 of 16 colours a cell", "GIF 640x480, 256 colours"
};

// Each picture module the image holds, in the order above, described; a module whose data
// cannot be read or holds no picture says so in `form`. None when the modules cannot be walked.
std::vector<PictureForm> PictureFormsOf(const std::vector<uint8_t>& image);

// Whether the image holds a module of type.
bool HoldsPicture(const std::vector<PictureForm>& forms, uint16_t type);

// Of a picture width x height fitted into an area of another orientation, the words on it:
// "the landscape picture 1920x1080 is shrunk to 140x79 to fit the portrait 140x448 area";
// empty when both lie the same way or either is square.
std::string OrientationNote(int width, int height, int areaWidth, int areaHeight, bool enlarge);

#endif
