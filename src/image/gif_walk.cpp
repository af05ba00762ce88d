#include "gif_walk.h"

namespace {

constexpr long kImageDescriptorSize = 9;  // left, top, width, height, packed field

long ReadWord(std::FILE* file) {
  const int low = std::fgetc(file);
  const int high = std::fgetc(file);
  if (low == EOF || high == EOF) return -1;
  return low | (high << 8);
}

// Passes over a chain of (size n, n bytes) up to its size byte 0; false at the end of file.
bool SkipSubBlocks(std::FILE* file) {
  for (;;) {
    const int size = std::fgetc(file);
    if (size == EOF) return false;
    if (size == 0) return true;
    if (std::fseek(file, size, SEEK_CUR) != 0) return false;
  }
}

}  // namespace

int ColourTableEntries(long packed) { return 2 << (packed & 7); }

bool GifImageDescriptor::Complete() const {
  return left >= 0 && top >= 0 && width >= 0 && height >= 0 && packed >= 0;
}

void ReadGifScreen(std::FILE* file, GifScreen* screen) {
  *screen = GifScreen{};
  screen->headerLength = std::fread(screen->header, 1, kGifHeaderSize, file);
  screen->width = -1;
  screen->height = -1;
  screen->packed = -1;
  if (screen->headerLength == kGifHeaderSize) {
    screen->width = ReadWord(file);
    screen->height = ReadWord(file);
    screen->packed = std::fgetc(file);
  }
  // Past the background colour index, the aspect ratio and the colour table; beyond the end
  // of a short file the next read simply finds the end.
  std::fseek(file, kGifFirstTableOffset + 3L * ColourTableEntries(screen->packed), SEEK_SET);
}

GifWalkEnd WalkGifBlocks(std::FILE* file, GifBlockVisitor& visitor, int* unknownIntroducer) {
  for (;;) {
    const int introducer = std::fgetc(file);
    switch (introducer) {
      case EOF:
        return GifWalkEnd::kEndOfFile;
      case kIntroducerExtension:
        if (std::fgetc(file) == EOF || !SkipSubBlocks(file)) return GifWalkEnd::kEndOfFile;
        break;
      case kIntroducerImage: {
        GifImageDescriptor image;
        image.offset = std::ftell(file);
        image.left = ReadWord(file);
        image.top = ReadWord(file);
        image.width = ReadWord(file);
        image.height = ReadWord(file);
        image.packed = std::fgetc(file);
        if (visitor.OnImage(file, image) == GifBlockVisitor::kStop) return GifWalkEnd::kStopped;
        if (std::fseek(file, image.offset + kImageDescriptorSize, SEEK_SET) != 0 || std::fgetc(file) == EOF ||
            !SkipSubBlocks(file)) {
          return GifWalkEnd::kEndOfFile;
        }
        break;
      }
      case kIntroducerTrailer:
        if (visitor.OnTrailer() == GifBlockVisitor::kStop) return GifWalkEnd::kStopped;
        break;
      default:
        *unknownIntroducer = introducer;
        return GifWalkEnd::kUnknownBlock;
    }
  }
}
