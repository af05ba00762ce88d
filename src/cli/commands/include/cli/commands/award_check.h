// lumora-rom check of a picture for a module in the BIOS's own form (EPA cells, AWBM): the EPA
// logo, and the full-screen logo of an image whose logo module is in that form. The form and
// size come from the module of IMAGE the picture would replace.
#ifndef LUMORA_CLI_COMMANDS_AWARD_CHECK_H
#define LUMORA_CLI_COMMANDS_AWARD_CHECK_H

#include <string>

#include "cli/commands/award_put.h"

struct AwardCheckRequest {
  std::string picture, picturePath;  // as given, and its full path
  std::string prepare, preparedPath;  // --prepare OUT as given and its full path; empty when none
  std::string imageName;              // IMAGE as given
  bool enlarge = false;
  bool json = false;
};

// Whether the BIOS takes the picture as it is (a picture of exactly the replaced module's form
// and size) and, with --prepare, OUT: a GIF of the picture prepared in that form, every dot as
// the BIOS shows it. Answers the exit status; every refusal told once.
int CheckAwardPicture(const AwardCheckRequest& request, const PictureSlot& slot, const ImageModule& replaced);

// A picture for the EPA logo without an image to take the form from: taken as it is only when it
// is itself EPA cells or an AWBM bitmap.
int CheckEpaWithoutImage(const std::string& picture, const std::string& picturePath, bool json);

#endif
