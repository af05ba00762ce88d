#include <cstdio>
#include <cstring>
#include <vector>

#include "gif_walk.h"
#include "image/centre_gif.h"

namespace {

constexpr long kScreenCentreX = 320;
constexpr long kScreenCentreY = 240;

void PutWord(std::vector<uint8_t>& bytes, long at, long value) {
  bytes[at] = static_cast<uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Rewrites the position of each image up to the trailer. An incomplete descriptor is the
// end of the file, and nothing is written there.
class Centring : public GifBlockVisitor {
 public:
  Centring(std::vector<uint8_t>& bytes, long dx, long dy) : bytes_(bytes), dx_(dx), dy_(dy) {}

  Step OnImage(const GifImageDescriptor& image) override {
    if (!image.Complete()) return kStop;
    PutWord(bytes_, image.offset, image.left + dx_);
    PutWord(bytes_, image.offset + 2, image.top + dy_);
    return kGoOn;
  }
  Step OnTrailer() override { return kStop; }

 private:
  std::vector<uint8_t>& bytes_;
  long dx_;
  long dy_;
};

}  // namespace

long CentringShiftX(long width) { return kScreenCentreX - width / 2; }
long CentringShiftY(long height) { return kScreenCentreY - height / 2; }

bool CentreGifBytes(std::vector<uint8_t>& bytes) {
  // Walked on a copy, so that the positions read are those of the file as it was.
  const std::vector<uint8_t> before = bytes;
  GifReader reader(before.data(), before.size());
  GifScreen screen;
  ReadGifScreen(reader, &screen);
  // Only a GIF is walked: a picture of another kind must not have its bytes taken for
  // image positions.
  if (std::strncmp(screen.header, kGifSignature, std::strlen(kGifSignature)) != 0) return false;
  if (screen.width >= 0 && screen.height >= 0 && screen.packed >= 0) {
    Centring centring(bytes, CentringShiftX(screen.width), CentringShiftY(screen.height));
    int unknown = 0;
    WalkGifBlocks(reader, centring, &unknown);
  }
  return true;
}

int CentreGif(const char* path) {
  std::FILE* file = std::fopen(path, "r+b");
  if (!file) return 0;
  std::vector<uint8_t> bytes;
  const bool read = ReadRestOfFile(file, &bytes);
  const std::vector<uint8_t> before = bytes;
  if (!read || !CentreGifBytes(bytes)) {
    std::fclose(file);
    return 0;
  }
  bool stored = true;
  if (bytes != before)
    stored = std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0) stored = false;
  return stored ? 1 : 0;
}
