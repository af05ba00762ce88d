#include "state/loaded_file.h"

#include <utility>

LoadedFile gLoadedFile;

LoadedFile LoadedFile::Of(LoadedPicture picture) {
  LoadedFile file;
  file.picture = std::move(picture);
  return file;
}

LoadedFile LoadedFile::Of(LoadedRomImage romImage) {
  LoadedFile file;
  file.romImage = std::move(romImage);
  return file;
}
