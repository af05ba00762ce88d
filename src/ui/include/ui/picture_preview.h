// The preview window: a picture as the BIOS will show it, with what the program knows of it.
#ifndef LUMORA_UI_PICTURE_PREVIEW_H
#define LUMORA_UI_PICTURE_PREVIEW_H

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct PreviewSubject {
  std::string path;         // the file shown, a full path
  std::string fileName;     // the name the facts show
  uint32_t compressedSize;  // the room it takes in a ROM
  bool fullScreen;          // opens as a full-screen logo; else as a skin at its own size
  std::string saveName;     // when set, "Save as..." copies the file, this name suggested
  const std::vector<uint8_t>* bytes = nullptr;  // the file as already read; null: read it here
};

// Shows the picture modally, owned by window. A file that cannot be read as a picture is told
// in a message box instead, and nothing is drawn.
void ShowPicturePreview(HWND window, const PreviewSubject& subject);

// "Show loaded picture...": the preview of the picture Load Image took.
void ShowLoadedPicture(HWND window);

#endif
