// Judges and prepares pictures as the program does, for the tests that run the library in
// both trees: prepare_pictures logo|prism|cadenza OUT_DIR PICTURE... writes OUT_DIR/NAME.gif
// for each picture NAME.EXT and prints its verdict. Exits with 1 when any picture fails.
#include <cstdio>
#include <cstring>
#include <string>

#include "picture/examine_picture.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: prepare_pictures logo|prism|cadenza OUT_DIR PICTURE...\n");
    return 2;
  }
  PictureRequest request;
  if (std::strcmp(argv[1], "prism") == 0) request.target = PictureTarget::kPrism;
  if (std::strcmp(argv[1], "cadenza") == 0) request.target = PictureTarget::kCadenza;
  int failures = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string path = argv[i];
    const size_t slash = path.find_last_of("/\\");
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    request.preparedPath = std::string(argv[2]) + "/" + name.substr(0, name.find('.')) + ".gif";
    PictureOutcome outcome;
    std::string error;
    if (ExaminePicture(path, request, &outcome, &error)) {
      std::printf("%s: %s\n", argv[i], outcome.verdict.line.c_str());
    } else {
      std::printf("%s: %s\n", argv[i], error.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
