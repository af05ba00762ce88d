#include "commands/picture_check.h"

#include <cstdio>

#include "image/check_image.h"
#include "picture/picture_verdict.h"

int CheckPictureForUpdate(CommandHost& host, const char* path, const char* fileName) {
  const ImageVerdict verdict = CheckPicture(
      path, fileName, [path](int* width, int* height) { return DecodedBitmapSize(path, width, height); });
  std::fputs(verdict.diagnostics.c_str(), stdout);
  if (verdict.accepted) return 1;
  if (verdict.message) host.ShowMessage(verdict.message, verdict.kind);
  return 0;
}
