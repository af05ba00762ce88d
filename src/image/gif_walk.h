// The one reading of a GIF's layout that the picture check and the centring share, over the
// file's bytes. Fields that the bytes end inside read as -1.
#ifndef IMAGE_GIF_WALK_H
#define IMAGE_GIF_WALK_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

inline constexpr char kGifSignature[] = "GIF";
inline constexpr std::size_t kGifHeaderSize = 6;
inline constexpr long kGifScreenWidthOffset = 6;  // then height, packed field
inline constexpr long kGifFirstTableOffset = 13;  // header and logical screen descriptor
inline constexpr int kIntroducerExtension = 0x21;
inline constexpr int kIntroducerImage = 0x2C;
inline constexpr int kIntroducerTrailer = 0x3B;

// Entries of the global colour table: 2 << (packed & 7). The table is always taken to be
// present, whatever bit 7 of the packed field says.
int ColourTableEntries(long packed);

// Appends what is left of the open file to bytes; false on a read error.
bool ReadRestOfFile(std::FILE* file, std::vector<uint8_t>* bytes);

// A GIF's bytes, read from the front; a read past the end gives -1 and stays at the end.
class GifReader {
 public:
  GifReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int Byte();
  long Word();  // little-endian; -1 when either byte is missing
  std::size_t position() const { return position_; }
  void MoveTo(std::size_t position) { position_ = position < size_ ? position : size_; }
  bool Skip(std::size_t count);  // false when fewer bytes are left

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

struct GifScreen {
  char header[kGifHeaderSize + 1];  // the bytes read, NUL-terminated
  std::size_t headerLength;
  long width;
  long height;
  long packed;
};

// Reads the header and the logical screen descriptor from the start and leaves the position at
// the first block, past the global colour table.
void ReadGifScreen(GifReader& bytes, GifScreen* screen);

struct GifImageDescriptor {
  long offset;  // offset of the left field, just after the 0x2C introducer
  long left;
  long top;
  long width;
  long height;
  long packed;
  bool Complete() const;
};

class GifBlockVisitor {
 public:
  enum Step { kGoOn, kStop };
  virtual ~GifBlockVisitor() = default;
  virtual Step OnImage(const GifImageDescriptor& image) = 0;
  virtual Step OnTrailer() = 0;
};

enum class GifWalkEnd {
  kEndOfFile,     // the bytes ended between blocks or inside one
  kStopped,       // the visitor said kStop
  kUnknownBlock,  // an introducer other than 0x21, 0x2C, 0x3B; nothing tells where it ends
};

// Walks the blocks from the current position. Extensions are passed over by their label and
// sub-block chain up to its zero size byte, images by descriptor, LZW code size byte and
// sub-block chain. Every step reads at least one byte, so the walk always ends.
GifWalkEnd WalkGifBlocks(GifReader& bytes, GifBlockVisitor& visitor, int* unknownIntroducer);

#endif
