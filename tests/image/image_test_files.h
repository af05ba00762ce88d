// Files for the picture tests: hand-made GIF bytes for the exact limits, real pictures from
// ImageMagick (/usr/bin/convert) and giflib-tools, and a scratch directory to keep them in.
#ifndef TESTS_IMAGE_IMAGE_TEST_FILES_H
#define TESTS_IMAGE_IMAGE_TEST_FILES_H

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Builds a GIF block by block; Image returns the offset of the descriptor's left field.
class GifBytes {
 public:
  // Header text and logical screen; the global colour table follows (2 << (packed & 7)
  // entries, written whatever bit 7 says).
  GifBytes(const char* header, int width, int height, int packed);
  size_t Image(int left, int top, int width, int height, int packed = 0);
  GifBytes& Extension(int label, const Bytes& data);  // data split into sub-blocks
  GifBytes& Trailer();
  GifBytes& Raw(const Bytes& bytes);
  const Bytes& bytes() const { return bytes_; }

 private:
  void Word(int value);
  Bytes bytes_;
};

// A fresh directory under the test temporary directory, removed at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& bytes);
// Runs a shell command line made of paths the test controls; its standard output, or a
// test failure when it does not exit with 0.
std::string RunPeer(const std::string& command);

inline const std::string kConvert = "/usr/bin/convert";
inline const std::string kIdentify = "/usr/bin/identify";
inline const std::string kGifbuild = "/usr/bin/gifbuild";
inline const std::string kGiftool = "/usr/bin/giftool";

#endif
