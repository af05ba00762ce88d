// The portable half of the board files.
#include "board_files.h"

#include <cstdio>

namespace hwsim {

bool ReadTextFile(const std::string& path, std::string* text) {
  constexpr long kMaxText = 1 << 20;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  text->clear();
  char buffer[4096];
  size_t n;
  bool ok = true;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    text->append(buffer, n);
    if (text->size() > static_cast<size_t>(kMaxText)) {
      ok = false;
      break;
    }
  }
  ok = ok && !std::ferror(f);
  std::fclose(f);
  return ok;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
#ifdef _WIN32
  const char separator = '\\';
#else
  const char separator = '/';
#endif
  if (dir.empty()) return name;
  char last = dir.back();
  if (last == '/' || last == '\\') return dir + name;
  return dir + separator + name;
}

}  // namespace hwsim
