// The one way in for any picture: whether the BIOS takes it as it is, and on request a
// prepared copy that it takes.
#ifndef PICTURE_EXAMINE_PICTURE_H
#define PICTURE_EXAMINE_PICTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture_target.h"
#include "picture/prepare_picture.h"
#include "picture/picture_verdict.h"

struct PictureRequest {
  PictureTarget target = PictureTarget::kLogo;
  bool enlarge = false;      // scale a smaller picture up to fit 640x480
  std::string preparedPath;  // where to write the prepared GIF; empty when none is wanted
  // When set, the copy is prepared in the most colours whose size by it is at most fitRoom.
  GifMeasure fitMeasure = nullptr;
  uint32_t fitRoom = 0;
};

struct PictureOutcome {
  PictureVerdict verdict;  // on the picture at `path` as it is
  bool prepared = false;   // a prepared GIF was written to preparedPath
  std::vector<uint8_t> preparedBytes;  // what was written there
  int colours = 0;         // the most colours the prepared copy was made in
  uint32_t fitSize = 0;    // with fitMeasure: the copy's size by it, also when none fits
};

// Judges the picture at `path` for the target and, when preparedPath is given, writes there
// a GIF prepared from it (see PrepareGif), also for a picture taken as it is. The prepared
// file must be named as a GIF, is never written over the picture itself (an existing file of
// the same bytes is refused), and passes the picture check before this returns; it is
// removed again otherwise. With fitMeasure, a picture of which even the copy in the fewest
// colours is larger than fitRoom is refused, nothing written. The picture is never changed. False with `error` (one line: the
// path, what failed and what to do) when the picture cannot be read or decoded, or the
// prepared file cannot be written.
bool ExaminePicture(const std::string& path, const PictureRequest& request, PictureOutcome* outcome,
                    std::string* error);

// The same for the picture's bytes as read once from path.
bool ExaminePictureBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                         const PictureRequest& request, PictureOutcome* outcome, std::string* error);

#endif
