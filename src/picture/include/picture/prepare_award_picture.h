// Turns any picture into the BIOS's own form of the picture module it replaces: the same
// format (EPA version 1 cells, 4-bit or 8-bit AWBM) and the same size, the area that BIOS
// shows the module in.
#ifndef PICTURE_PREPARE_AWARD_PICTURE_H
#define PICTURE_PREPARE_AWARD_PICTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "image/award_picture.h"
#include "picture/rgb_picture.h"

// The palette entries a bitmap keeps as the BIOS images have them: black (0), the grey of the
// BIOS's text (7), the blue of its small Award logo (9) and white (15). The BIOS loads the
// picture's palette for the whole screen, so these keep its own writing legible.
inline constexpr int kKeptEntries[] = {0, 7, 9, 15};

// The picture fitted into the replaced module's area keeping its proportions (a smaller one
// keeps its size unless `enlarge` is set), centred on black; in 16 or 256 colours of 6-bit
// values, the kept entries among them, with error diffusion; or, for version 1, each 8x14 cell
// in the two text colours that come nearest to it (one of them among the first 8), with the
// replaced module's small Award logo. `bytes` is the module's data, checked: it reads back as
// exactly `prepared`. False with `error` (a reason) when there is no memory to scale the
// picture or the result does not read back.
bool PrepareAwardPicture(const RgbPicture& picture, const AwardPicture& replaced, bool enlarge,
                         AwardPicture* prepared, std::vector<uint8_t>* bytes, std::string* error);

#endif
