#include <cstring>

#include "gif_walk.h"
#include "image/check_image.h"
#include "image/image_texts.h"

namespace {

constexpr char kAcceptedHeader[] = "GIF89a";
constexpr long kMaxWidth = 640;
constexpr long kMaxHeight = 480;
constexpr long kLocalColourTableBits = 0x87;  // local table flag and its size bits
constexpr long kInterlacedBit = 0x40;
constexpr long kSortedBit = 0x20;

// Closes the picture on every way out of the GIF check.
class OpenFile {
 public:
  explicit OpenFile(std::FILE* file) : file_(file) {}
  ~OpenFile() {
    if (file_) std::fclose(file_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  std::FILE* get() const { return file_; }

 private:
  std::FILE* file_;
};

// The text that refuses this image, or nullptr when it is accepted. Each bound is tested
// alone: the position is not added to the size.
const char* ImageRefusal(const GifImageDescriptor& image) {
  if (image.width > kMaxWidth || image.height > kMaxHeight || image.left > kMaxWidth ||
      image.top > kMaxHeight) {
    return image_text::kImageTooLarge;
  }
  if (image.width < 1 || image.height < 1) return image_text::kImageZero;
  if (image.packed & kLocalColourTableBits) return image_text::kLocalColourTable;
  if (image.packed & kInterlacedBit) return image_text::kInterlaced;
  if (image.packed & kSortedBit) return image_text::kSorted;
  return nullptr;
}

class ImageChecker : public GifBlockVisitor {
 public:
  Step OnImage(std::FILE*, const GifImageDescriptor& image) override {
    refusal_ = ImageRefusal(image);
    if (refusal_) return kStop;
    ++imageCount_;
    return kGoOn;
  }
  Step OnTrailer() override {
    trailerSeen_ = true;
    return kGoOn;
  }

  const char* refusal() const { return refusal_; }
  int imageCount() const { return imageCount_; }
  bool trailerSeen() const { return trailerSeen_; }

 private:
  const char* refusal_ = nullptr;
  int imageCount_ = 0;
  bool trailerSeen_ = false;
};

int CheckBmp(ImageCheckHost& host, const char* path) {
  int width = 0;
  int height = 0;
  if (!host.LoadBitmapSize(path, &width, &height)) {
    host.ShowMessage(image_text::kBitmapNotLoaded, MessageKind::kError);
    return 0;
  }
  if (width == kMaxWidth && height == kMaxHeight) return 1;
  host.ShowMessage(image_text::kBitmapDimension, MessageKind::kError);
  return 0;
}

int Refuse(ImageCheckHost& host, const char* text) {
  host.ShowMessage(text, MessageKind::kWarning);
  return 0;
}

int CheckGif(ImageCheckHost& host, const char* path, std::FILE* diagnostics) {
  // Only read: the centring works on the program's own copy, so a read-only picture passes.
  OpenFile file(std::fopen(path, "rb"));
  if (!file.get()) {
    std::fprintf(diagnostics, image_text::kDiagFileNotFound, path);
    host.ShowMessage(image_text::kPictureUnreadable, MessageKind::kError);
    return 0;
  }

  GifScreen screen;
  ReadGifScreen(file.get(), &screen);
  std::fprintf(diagnostics, image_text::kDiagHeader, screen.header);
  if (std::strcmp(screen.header, kAcceptedHeader) != 0) {
    return Refuse(host, image_text::kNotGif89a);
  }
  if (screen.width > kMaxWidth || screen.height > kMaxHeight) {
    return Refuse(host, image_text::kScreenTooLarge);
  }
  if (screen.width < 1 || screen.height < 1) return Refuse(host, image_text::kScreenZero);
  const int entries = ColourTableEntries(screen.packed);
  std::fprintf(diagnostics, image_text::kDiagColourNumber, entries);
  std::fprintf(diagnostics, image_text::kDiagColourSize, 3 * entries);

  ImageChecker checker;
  int unknown = 0;
  switch (WalkGifBlocks(file.get(), checker, &unknown)) {
    case GifWalkEnd::kStopped:
      return Refuse(host, checker.refusal());
    case GifWalkEnd::kUnknownBlock:
      std::fprintf(diagnostics, image_text::kDiagUnknownBlock, unknown);
      return Refuse(host, image_text::kUnknownBlock);
    case GifWalkEnd::kEndOfFile:
      break;
  }
  if (!checker.trailerSeen()) return Refuse(host, image_text::kNoEndMark);
  std::fprintf(diagnostics, image_text::kDiagImageNumber, checker.imageCount());
  return 1;
}

}  // namespace

int CheckPicture(ImageCheckHost& host, const char* path, const char* fileName, std::FILE* diagnostics) {
  switch (PictureKindOf(fileName)) {
    case PictureKind::kBmp:
      return CheckBmp(host, path);
    case PictureKind::kGif:
      return CheckGif(host, path, diagnostics);
    case PictureKind::kUnknown:
      break;
  }
  host.ShowMessage(image_text::kOnlyGifAndBmp, MessageKind::kError);
  return 0;
}
