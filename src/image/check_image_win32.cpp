#include "image/check_image_win32.h"

#include "image/image_texts.h"

void Win32ImageCheckHost::ShowMessage(const char* text, MessageKind kind) {
  if (kind == MessageKind::kWarning) {
    MessageBoxA(owner_, text, image_text::kCaptionWarning, MB_OK | MB_ICONEXCLAMATION);
  } else {
    MessageBoxA(owner_, text, image_text::kCaptionError, MB_OK | MB_ICONSTOP);
  }
}

bool Win32ImageCheckHost::LoadBitmapSize(const char* path, int* width, int* height) {
  HANDLE image = LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
  if (!image) return false;
  BITMAP bitmap;
  const bool measured = GetObjectA(image, sizeof bitmap, &bitmap) == sizeof bitmap;
  DeleteObject(image);
  if (!measured) return false;
  *width = bitmap.bmWidth;
  *height = bitmap.bmHeight;
  return true;
}

int CheckImage(HWND window, const char* path, const char* fileName) {
  Win32ImageCheckHost host(window);
  return CheckImage(host, path, fileName);
}
