// What Load Image took last: a picture to put into a ROM, or a ROM image file to write whole.
// Kept for the window, which builds each command's request from it; the ROM analysis forgets a
// picture, whose room it has measured anew.
#ifndef LUMORA_STATE_LOADED_FILE_H
#define LUMORA_STATE_LOADED_FILE_H

#include <cstdint>
#include <string>
#include <vector>

#include "state/program_state.h"

struct LoadedPicture {
  char path[kMaxPathText];      // full path
  char fileName[kMaxPathText];  // the part of path after its last backslash
  uint32_t compressedSize;      // size of the picture's LH5 archive; 0: no picture loaded
  bool fullScreen;              // prepared on a black 640x480 screen: previewed as a full-screen logo
  std::vector<uint8_t> bytes;   // the file as Load Image read it, measured and previewed
};

struct LoadedRomImage {
  std::string fileName;        // the part of the path after its last backslash
  std::vector<uint8_t> bytes;  // empty: none loaded
};

// At most one of the two; a successful Load Image replaces the whole record, so a picture
// takes a ROM image's place and a ROM image a picture's.
struct LoadedFile {
  LoadedPicture picture = {};
  LoadedRomImage romImage;

  static LoadedFile Of(LoadedPicture picture);
  static LoadedFile Of(LoadedRomImage romImage);
  bool HoldsPicture() const { return picture.compressedSize != 0; }
  bool HoldsRomImage() const { return !romImage.bytes.empty(); }
};

extern LoadedFile gLoadedFile;

#endif
