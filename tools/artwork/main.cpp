// Writes the program's artwork (skin, buttons, About banners, icons) into a folder.
#include <cstdio>
#include <filesystem>

#include "artwork.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-DIR\n", argv[0]);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  std::string err = artwork::WriteAll(argv[1]);
  if (!err.empty()) {
    std::fprintf(stderr, "lumora-artwork: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
