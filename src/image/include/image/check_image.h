// The picture checks run before a loaded picture goes into a ROM. Portable: they answer with a
// verdict and tell no one; the caller measures a BMP and shows what the verdict says.
#ifndef IMAGE_CHECK_IMAGE_H
#define IMAGE_CHECK_IMAGE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The kind of a picture, told by its displayed name alone: a name containing ".bmp" or
// ".BMP" is a BMP (logo.bmp.gif too); else one containing ".gif" or ".GIF" is a GIF; any
// other name (logo.Gif among them) is neither.
enum class PictureKind { kBmp, kGif, kUnknown };
PictureKind PictureKindOf(const char* fileName);

enum class MessageKind {
  kError,        // a failure: caption "Error", stop icon
  kWarning,      // a refusal that is not a failure: caption "Warning", exclamation icon
  kInformation,  // a result worth knowing: caption "Note", information icon
};

// What the check answers: accepted, or the refusal that the user is to see with its kind.
struct ImageVerdict {
  bool accepted = false;
  const char* message = nullptr;  // nullptr when accepted
  MessageKind kind = MessageKind::kError;
  std::string diagnostics;  // the lines for a console, in the order the check came to them
};

// Loads the picture being checked as a bitmap at its own size and gives its width and height;
// false when it does not load as a bitmap.
using BitmapMeasure = std::function<bool(int* width, int* height)>;

// Checks the picture at `path` (displayed as `fileName`) without changing it. A BMP must
// measure (through measureBitmap) exactly 640x480. A GIF must be GIF89a with a logical screen
// of 1..640 x 1..480, images of 1..640 x 1..480 at left <= 640 and top <= 480 that use the
// global colour table and are neither interlaced nor sorted, and a trailer; it is only read,
// so a read-only GIF passes.
ImageVerdict CheckPicture(const char* path, const char* fileName, const BitmapMeasure& measureBitmap);

// The same check on a picture's bytes as read once, for Load Image's verdict.
ImageVerdict CheckPictureBytes(const std::vector<uint8_t>& bytes, const char* fileName,
                               const BitmapMeasure& measureBitmap);

// 1 if the 16-bit little-endian words at offsets 6 and 8 (a GIF's logical screen width and
// height) are 640 and 480; 0 otherwise, also when the file is shorter or cannot be opened
// for reading.
int IsFullScreenSize(const char* path);
bool IsFullScreenSize(const std::vector<uint8_t>& bytes);

#endif
