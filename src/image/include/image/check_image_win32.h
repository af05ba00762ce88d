// The picture check as the Windows program calls it: message boxes owned by the main
// window, BMPs measured by loading them through the platform.
#ifndef IMAGE_CHECK_IMAGE_WIN32_H
#define IMAGE_CHECK_IMAGE_WIN32_H

#include <windows.h>

#include "image/check_image.h"

class Win32ImageCheckHost : public ImageCheckHost {
 public:
  explicit Win32ImageCheckHost(HWND owner) : owner_(owner) {}
  // MessageBoxA owned by the window: "Error" with the stop icon or "Warning" with the
  // exclamation icon.
  void ShowMessage(const char* text, MessageKind kind) override;
  // LoadImageA from the file at its own size; the bitmap is released again.
  bool LoadBitmapSize(const char* path, int* width, int* height) override;

 private:
  HWND owner_;
};

// CheckImage with the main window as the owner of its messages; `path` and `fileName` are
// the loaded picture's full path and displayed name. Returns 1 if the picture is accepted.
int CheckImage(HWND window, const char* path, const char* fileName);

#endif
