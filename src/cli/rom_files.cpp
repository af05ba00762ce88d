#include "rom_files.h"

#include "modtool/award_image.h"
#include "modtool/file_io.h"
#include "cli_paths.h"

bool ReadRomFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  std::string reason;
  if (modtool::ReadWholeFile(path, modtool::kMaxRomSize, *bytes, reason)) return true;
  *error = path + ": " + reason + "; name a ROM image file you can read";
  return false;
}

bool WriteOutputFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  if (IsFolder(path)) {
    *error = path + " is a folder; name a file for -o";
    return false;
  }
  const std::string target = modtool::EditedPath(path);
  modtool::EditLock lock;
  std::string reason;
  if (!lock.Acquire(target, true, reason) || !modtool::ReplaceWholeFile(target, bytes, reason)) {
    *error = path + " not written: " + reason + "; name a file in a folder you can write to";
    return false;
  }
  return true;
}

bool RomImagePasses(const std::vector<uint8_t>& image, std::string* problem) {
  return modtool::CheckImage(image, *problem);
}
