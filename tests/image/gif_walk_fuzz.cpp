// Feeds arbitrary bytes to the picture check and the centring: neither may hang, crash or
// read and write outside the file; the check changes nothing, and the centring changes only
// the left and top fields that follow a 0x2C and keeps the file's length.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/centre_gif.h"
#include "image/check_image.h"

namespace {

// In the temporary folder, and removed after each input: the fuzzer may end without running
// exit handlers (at its time limit, for one), so nothing may be left for them to clean.
const std::string& ScratchFile() {
  static const std::string path = [] {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/lumora-gif-fuzz-" + std::to_string(getpid()) +
           ".gif";
  }();
  return path;
}

class ScratchFileRemover {
 public:
  ~ScratchFileRemover() { std::remove(ScratchFile().c_str()); }
};

void Write(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(ScratchFile().c_str(), "wb");
  if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
}

std::vector<uint8_t> Read() {
  std::vector<uint8_t> bytes;
  std::FILE* file = std::fopen(ScratchFile().c_str(), "rb");
  if (!file) std::abort();
  for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(file);
  return bytes;
}

bool InsidePositionFields(const std::vector<uint8_t>& before, size_t at) {
  for (size_t start = at >= 4 ? at - 3 : 1; start <= at; ++start) {
    if (before[start - 1] == 0x2C) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> before(data, data + size);
  const ScratchFileRemover remover;
  Write(data, size);
  CheckPicture(ScratchFile().c_str(), "fuzz.gif", [](int*, int*) { return false; });
  if (Read() != before) std::abort();

  CentreGif(ScratchFile().c_str());
  const std::vector<uint8_t> after = Read();
  if (after.size() != before.size()) std::abort();
  for (size_t i = 0; i < size; ++i) {
    if (after[i] != before[i] && !InsidePositionFields(before, i)) std::abort();
  }
  return 0;
}
