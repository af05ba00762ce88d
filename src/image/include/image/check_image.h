// The picture checks run before a loaded picture goes into a ROM. Portable: the message
// boxes and the platform's bitmap loading sit behind ImageCheckHost.
#ifndef IMAGE_CHECK_IMAGE_H
#define IMAGE_CHECK_IMAGE_H

#include <cstdio>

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

// What the check needs from the platform; the commands' host is one.
class ImageCheckHost {
 public:
  virtual ~ImageCheckHost() = default;
  // Shows text to the user, owned by the main window.
  virtual void ShowMessage(const char* text, MessageKind kind) = 0;
  // Loads the file as a bitmap at its own size and gives its width and height;
  // false when it does not load as a bitmap.
  virtual bool LoadBitmapSize(const char* path, int* width, int* height) = 0;
};

// Checks the picture at `path` (displayed as `fileName`) without changing it. A BMP must
// load as exactly 640x480. A GIF must be GIF89a with a logical screen of 1..640 x 1..480,
// images of 1..640 x 1..480 at left <= 640 and top <= 480 that use the global colour table
// and are neither interlaced nor sorted, and a trailer; it is opened for reading and
// writing, so a read-only GIF is refused. Returns 1 if accepted; 0 otherwise, after telling
// the user through `host` (or, for a GIF that cannot be opened or holds an unknown block,
// only through a diagnostic line). Diagnostics go to `diagnostics`.
int CheckPicture(ImageCheckHost& host, const char* path, const char* fileName,
                 std::FILE* diagnostics = stdout);

// 1 if the 16-bit little-endian words at offsets 6 and 8 (a GIF's logical screen width and
// height) are 640 and 480; 0 otherwise, also when the file is shorter or cannot be opened
// for reading and writing.
int IsFullScreenSize(const char* path);

#endif
