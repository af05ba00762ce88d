// A stand-in for the platform: records the messages shown and answers bitmap loads with a
// size the test chooses.
#ifndef TESTS_IMAGE_RECORDING_HOST_H
#define TESTS_IMAGE_RECORDING_HOST_H

#include <string>
#include <vector>

#include "image/check_image.h"

struct ShownMessage {
  std::string text;
  MessageKind kind;
};

class RecordingHost : public ImageCheckHost {
 public:
  void ShowMessage(const char* text, MessageKind kind) override { shown.push_back({text, kind}); }
  bool LoadBitmapSize(const char* path, int* width, int* height) override {
    loadedPaths.push_back(path);
    *width = bitmapWidth;
    *height = bitmapHeight;
    return bitmapLoads;
  }

  bool bitmapLoads = true;
  int bitmapWidth = 640;
  int bitmapHeight = 480;
  std::vector<ShownMessage> shown;
  std::vector<std::string> loadedPaths;
};

#endif
