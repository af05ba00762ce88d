#include <cstring>

#include "gif_walk.h"
#include "image/centre_gif.h"

namespace {

constexpr long kScreenCentreX = 320;
constexpr long kScreenCentreY = 240;

bool PutWord(std::FILE* file, long value) {
  return std::fputc(value & 0xFF, file) != EOF && std::fputc((value >> 8) & 0xFF, file) != EOF;
}

// Rewrites the position of each image up to the trailer. An incomplete descriptor is the
// end of the file, and nothing is written there.
class Centring : public GifBlockVisitor {
 public:
  Centring(long dx, long dy) : dx_(dx), dy_(dy) {}

  Step OnImage(std::FILE* file, const GifImageDescriptor& image) override {
    if (!image.Complete()) return kStop;
    if (std::fseek(file, image.offset, SEEK_SET) != 0 || !PutWord(file, image.left + dx_) ||
        !PutWord(file, image.top + dy_)) {
      failed_ = true;
      return kStop;
    }
    return kGoOn;
  }
  Step OnTrailer() override { return kStop; }

  bool failed() const { return failed_; }

 private:
  long dx_;
  long dy_;
  bool failed_ = false;
};

}  // namespace

long CentringShiftX(long width) { return kScreenCentreX - width / 2; }
long CentringShiftY(long height) { return kScreenCentreY - height / 2; }

int CentreGif(const char* path) {
  std::FILE* file = std::fopen(path, "r+b");
  if (!file) return 0;
  GifScreen screen;
  ReadGifScreen(file, &screen);
  // Only a GIF is walked: a picture of another kind must not have its bytes taken for
  // image positions.
  if (std::strncmp(screen.header, kGifSignature, std::strlen(kGifSignature)) != 0) {
    std::fclose(file);
    return 0;
  }
  bool stored = true;
  if (screen.width >= 0 && screen.height >= 0 && screen.packed >= 0) {
    Centring centring(CentringShiftX(screen.width), CentringShiftY(screen.height));
    int unknown = 0;
    WalkGifBlocks(file, centring, &unknown);
    stored = !centring.failed();
  }
  if (std::fclose(file) != 0) stored = false;
  return stored ? 1 : 0;
}
