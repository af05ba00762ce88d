// Which BIOS picture a picture is meant for.
#ifndef PICTURE_PICTURE_TARGET_H
#define PICTURE_PICTURE_TARGET_H

enum class PictureTarget {
  kLogo,     // the full-screen boot logo, on a black 640x480 screen
  kPrism,    // the Prism power-on skin, shown at its own size
  kCadenza,  // the Cadenza CD-player skin, shown at its own size
};

#endif
