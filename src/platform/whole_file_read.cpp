#include "files/whole_file.h"
#include "platform/files.h"

bool ReadWholeFile(const char* name, std::vector<uint8_t>& bytes) {
  std::string reason;
  return files::ReadWholeFile(name, files::kMaxInputFileSize, bytes, reason);
}
