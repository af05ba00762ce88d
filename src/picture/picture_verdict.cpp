#include "picture/picture_verdict.h"

#include <cstdio>
#include <vector>

#include "image/check_image.h"
#include "picture/decode_picture.h"
#include "picture/picture_texts.h"
#include "picture_file.h"

namespace {

// Keeps the first message instead of showing it; measures a BMP by decoding it.
class CollectingHost : public ImageCheckHost {
 public:
  void ShowMessage(const char* text, MessageKind) override {
    if (first_.empty()) first_ = text;
  }
  bool LoadBitmapSize(const char* path, int* width, int* height) override {
    return DecodedBitmapSize(path, width, height);
  }
  const std::string& first() const { return first_; }

 private:
  std::string first_;
};

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  const size_t begin = text.find_first_not_of(' ');
  const size_t end = text.find_last_not_of(' ');
  return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// The check's diagnostic lines are for a console; here they go nowhere.
std::FILE* OpenNullDevice() {
#ifdef _WIN32
  return std::fopen("NUL", "w");
#else
  return std::fopen("/dev/null", "w");
#endif
}

}  // namespace

bool DecodedBitmapSize(const char* path, int* width, int* height) {
  std::vector<uint8_t> bytes;
  std::string ignored;
  RgbPicture picture;
  if (!ReadWholeFile(path, &bytes, &ignored) || PictureFormatOf(bytes.data(), bytes.size()) != PictureFormat::kBmp ||
      !DecodePicture(bytes.data(), bytes.size(), &picture, &ignored)) {
    return false;
  }
  *width = picture.width;
  *height = picture.height;
  return true;
}

PictureVerdict JudgePicture(const std::string& path, PictureTarget target) {
  const std::string name = FileNameOf(path);
  CollectingHost host;
  std::FILE* diagnostics = OpenNullDevice();
  const int accepted = CheckPicture(host, path.c_str(), name.c_str(), diagnostics ? diagnostics : stdout);
  if (diagnostics) std::fclose(diagnostics);

  PictureVerdict verdict;
  verdict.takenAsIs = accepted == 1;
  if (verdict.takenAsIs) {
    const bool smallPrism = target == PictureTarget::kPrism &&
                            PictureKindOf(name.c_str()) == PictureKind::kGif &&
                            !IsFullScreenSize(path.c_str());
    verdict.line = smallPrism ? picture_text::kPrismNotFullScreen : picture_text::kTakenAsIs;
  } else {
    const std::string reason =
        host.first().empty() ? picture_text::kRefusedWithoutReason : OneLine(host.first());
    verdict.line = picture_text::kNotTakenAsIs + reason;
  }
  return verdict;
}
