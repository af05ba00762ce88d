// The picture targets by the names the command line uses: logo, prism, cadenza.
#ifndef LUMORA_CLI_PICTURE_TARGETS_H
#define LUMORA_CLI_PICTURE_TARGETS_H

#include <cstdint>
#include <string>

#include "picture/picture_target.h"

struct PictureTargetName {
  const char* name;  // "logo", "prism", "cadenza"
  const char* what;  // "full-screen logo", "Prism skin", "Cadenza skin"
  PictureTarget picture;
  uint16_t moduleType;    // the module it is stored as
  int32_t skinTarget[2];  // the SkinTargetValue in ROM 1 and in ROM 2
};

// The row of name; null for any other name.
const PictureTargetName* FindPictureTarget(const std::string& name);

#endif
