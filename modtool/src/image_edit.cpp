#include "modtool/image_edit.h"

#include "modtool/award_image.h"

namespace modtool {
namespace {

const char kStoredMethod[] = "-lh0-";

bool SoundLayout(const std::vector<uint8_t>& image, ImageLayout& layout, std::string& error) {
  std::string problem;
  if (!CheckImage(image, problem)) {
    error = "the image fails the check, so it is not edited: " + problem;
    return false;
  }
  return ParseImage(image, layout, error);
}

// Real images carry only -lh5- modules, and a 4.51PG BIOS does not walk past a stored one: the
// modules after it are lost (modtool/award-layout.md). A stored module goes only into an image
// whose own modules show that its BIOS reads them.
bool StoredModuleFits(const ImageLayout& layout, const std::vector<uint8_t>& member, std::string& error) {
  Module added;
  std::string reason;
  if (!ParseMember(member.data(), member.size(), added, reason) || added.method != kStoredMethod) return true;
  for (const Module& module : layout.modules)
    if (module.method == kStoredMethod) return true;
  error = "the picture does not shrink, so it would be stored (-lh0-); this image holds no stored module, "
          "and a BIOS that does not walk past one would lose every module added after it; use a picture that "
          "packs smaller than its file, such as a BMP";
  return false;
}

}  // namespace

bool ReleaseFromImage(std::vector<uint8_t>& image, uint16_t type, size_t& removed, std::string& error) {
  removed = 0;
  ImageLayout layout;
  return SoundLayout(image, layout, error) && ReleaseModules(image, layout, type, removed, error);
}

bool AddToImage(std::vector<uint8_t>& image, const std::vector<uint8_t>& member, std::string& error) {
  ImageLayout layout;
  return SoundLayout(image, layout, error) && StoredModuleFits(layout, member, error) &&
         AddModule(image, layout, member, error);
}

}  // namespace modtool
