#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "files/whole_file.h"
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
  Step OnImage(const GifImageDescriptor& image) override {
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

ImageVerdict Accepted(std::string diagnostics = std::string()) {
  ImageVerdict verdict;
  verdict.accepted = true;
  verdict.diagnostics = std::move(diagnostics);
  return verdict;
}

ImageVerdict Refused(const char* message, MessageKind kind, std::string diagnostics = std::string()) {
  ImageVerdict verdict;
  verdict.message = message;
  verdict.kind = kind;
  verdict.diagnostics = std::move(diagnostics);
  return verdict;
}

// Appends one diagnostic, a printf format with its values.
void Diagnose(std::string& lines, const char* format, ...) {
  va_list values, again;
  va_start(values, format);
  va_copy(again, values);
  const int length = std::vsnprintf(nullptr, 0, format, values);
  va_end(values);
  if (length > 0) {
    std::string line(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(&line[0], line.size(), format, again);
    line.resize(static_cast<size_t>(length));
    lines += line;
  }
  va_end(again);
}

ImageVerdict CheckBmp(const BitmapMeasure& measureBitmap) {
  int width = 0;
  int height = 0;
  if (!measureBitmap(&width, &height)) return Refused(image_text::kBitmapNotLoaded, MessageKind::kError);
  if (width == kMaxWidth && height == kMaxHeight) return Accepted();
  return Refused(image_text::kBitmapDimension, MessageKind::kError);
}

ImageVerdict CheckGif(const std::vector<uint8_t>& data) {
  std::string lines;
  const auto warn = [&lines](const char* text) { return Refused(text, MessageKind::kWarning, lines); };
  GifReader bytes(data.data(), data.size());
  GifScreen screen;
  ReadGifScreen(bytes, &screen);
  Diagnose(lines, image_text::kDiagHeader, screen.header);
  if (std::strcmp(screen.header, kAcceptedHeader) != 0) return warn(image_text::kNotGif89a);
  if (screen.width > kMaxWidth || screen.height > kMaxHeight) return warn(image_text::kScreenTooLarge);
  if (screen.width < 1 || screen.height < 1) return warn(image_text::kScreenZero);
  const int entries = ColourTableEntries(screen.packed);
  Diagnose(lines, image_text::kDiagColourNumber, entries);
  Diagnose(lines, image_text::kDiagColourSize, 3 * entries);

  ImageChecker checker;
  int unknown = 0;
  switch (WalkGifBlocks(bytes, checker, &unknown)) {
    case GifWalkEnd::kStopped:
      return warn(checker.refusal());
    case GifWalkEnd::kUnknownBlock:
      Diagnose(lines, image_text::kDiagUnknownBlock, unknown);
      return warn(image_text::kUnknownBlock);
    case GifWalkEnd::kEndOfFile:
      break;
  }
  if (!checker.trailerSeen()) return warn(image_text::kNoEndMark);
  Diagnose(lines, image_text::kDiagImageNumber, checker.imageCount());
  return Accepted(lines);
}

// Only read: the centring works on the program's own copy, so a read-only picture passes.
bool ReadFile(const char* path, std::vector<uint8_t>* bytes) {
  std::string reason;
  return files::ReadWholeFile(path, files::kMaxInputFileSize, *bytes, reason);
}

}  // namespace

ImageVerdict CheckPicture(const char* path, const char* fileName, const BitmapMeasure& measureBitmap) {
  if (PictureKindOf(fileName) != PictureKind::kGif) return CheckPictureBytes({}, fileName, measureBitmap);
  std::vector<uint8_t> bytes;
  if (!ReadFile(path, &bytes)) {
    std::string lines;
    Diagnose(lines, image_text::kDiagFileNotFound, path);
    return Refused(image_text::kPictureUnreadable, MessageKind::kError, lines);
  }
  return CheckGif(bytes);
}

ImageVerdict CheckPictureBytes(const std::vector<uint8_t>& bytes, const char* fileName,
                               const BitmapMeasure& measureBitmap) {
  switch (PictureKindOf(fileName)) {
    case PictureKind::kBmp:
      return CheckBmp(measureBitmap);
    case PictureKind::kGif:
      return CheckGif(bytes);
    case PictureKind::kUnknown:
      break;
  }
  return Refused(image_text::kOnlyGifAndBmp, MessageKind::kError);
}
