#include "gif_walk.h"

namespace {

constexpr long kImageDescriptorSize = 9;  // left, top, width, height, packed field

// Passes over a chain of (size n, n bytes) up to its size byte 0; false at the end.
bool SkipSubBlocks(GifReader& bytes) {
  for (;;) {
    const int size = bytes.Byte();
    if (size < 0) return false;
    if (size == 0) return true;
    if (!bytes.Skip(static_cast<std::size_t>(size))) return false;
  }
}

}  // namespace

bool ReadRestOfFile(std::FILE* file, std::vector<uint8_t>* bytes) {
  uint8_t buffer[8192];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes->insert(bytes->end(), buffer, buffer + got);
  return !std::ferror(file);
}

int GifReader::Byte() { return position_ < size_ ? data_[position_++] : -1; }

long GifReader::Word() {
  const int low = Byte();
  const int high = Byte();
  if (low < 0 || high < 0) return -1;
  return low | (high << 8);
}

bool GifReader::Skip(std::size_t count) {
  if (count > size_ - position_) {
    position_ = size_;
    return false;
  }
  position_ += count;
  return true;
}

int ColourTableEntries(long packed) { return 2 << (packed & 7); }

bool GifImageDescriptor::Complete() const {
  return left >= 0 && top >= 0 && width >= 0 && height >= 0 && packed >= 0;
}

void ReadGifScreen(GifReader& bytes, GifScreen* screen) {
  *screen = GifScreen{};
  bytes.MoveTo(0);
  while (screen->headerLength < kGifHeaderSize) {
    const int c = bytes.Byte();
    if (c < 0) break;
    screen->header[screen->headerLength++] = static_cast<char>(c);
  }
  screen->width = -1;
  screen->height = -1;
  screen->packed = -1;
  if (screen->headerLength == kGifHeaderSize) {
    screen->width = bytes.Word();
    screen->height = bytes.Word();
    screen->packed = bytes.Byte();
  }
  // Past the background colour index, the aspect ratio and the colour table; beyond the end
  // of short bytes the next read simply finds the end.
  bytes.MoveTo(static_cast<std::size_t>(kGifFirstTableOffset + 3L * ColourTableEntries(screen->packed)));
}

GifWalkEnd WalkGifBlocks(GifReader& bytes, GifBlockVisitor& visitor, int* unknownIntroducer) {
  for (;;) {
    const int introducer = bytes.Byte();
    switch (introducer) {
      case -1:
        return GifWalkEnd::kEndOfFile;
      case kIntroducerExtension:
        if (bytes.Byte() < 0 || !SkipSubBlocks(bytes)) return GifWalkEnd::kEndOfFile;
        break;
      case kIntroducerImage: {
        GifImageDescriptor image;
        image.offset = static_cast<long>(bytes.position());
        image.left = bytes.Word();
        image.top = bytes.Word();
        image.width = bytes.Word();
        image.height = bytes.Word();
        image.packed = bytes.Byte();
        if (visitor.OnImage(image) == GifBlockVisitor::kStop) return GifWalkEnd::kStopped;
        bytes.MoveTo(static_cast<std::size_t>(image.offset + kImageDescriptorSize));
        if (bytes.Byte() < 0 || !SkipSubBlocks(bytes)) return GifWalkEnd::kEndOfFile;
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
