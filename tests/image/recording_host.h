// A stand-in for the platform: answers bitmap loads with a size the test chooses, and records
// the messages the picture check's verdicts would show.
#ifndef TESTS_IMAGE_RECORDING_HOST_H
#define TESTS_IMAGE_RECORDING_HOST_H

#include <string>
#include <vector>

#include "image/check_image.h"

struct ShownMessage {
  std::string text;
  MessageKind kind;
};

class RecordingHost {
 public:
  bool LoadBitmapSize(const char* path, int* width, int* height) {
    loadedPaths.push_back(path);
    *width = bitmapWidth;
    *height = bitmapHeight;
    return bitmapLoads;
  }
  // The check with this host measuring a BMP; a refusal's message is recorded as shown, and the
  // diagnostic lines are kept.
  int Check(const char* path, const char* fileName) {
    const ImageVerdict verdict = CheckPicture(path, fileName, [this, path](int* width, int* height) {
      return LoadBitmapSize(path, width, height);
    });
    diagnostics += verdict.diagnostics;
    if (verdict.message) shown.push_back({verdict.message, verdict.kind});
    return verdict.accepted ? 1 : 0;
  }

  bool bitmapLoads = true;
  int bitmapWidth = 640;
  int bitmapHeight = 480;
  std::vector<ShownMessage> shown;
  std::vector<std::string> loadedPaths;
  std::string diagnostics;
};

#endif
