#include "modtool/image_edit.h"

#include "modtool/award_image.h"

namespace modtool {
namespace {

bool SoundLayout(const std::vector<uint8_t>& image, ImageLayout& layout, std::string& error) {
  std::string problem;
  if (!CheckImage(image, problem)) {
    error = "the image fails the check, so it is not edited: " + problem;
    return false;
  }
  return ParseImage(image, layout, error);
}

}  // namespace

bool ReleaseFromImage(std::vector<uint8_t>& image, uint16_t type, size_t& removed, std::string& error) {
  removed = 0;
  ImageLayout layout;
  return SoundLayout(image, layout, error) && ReleaseModules(image, layout, type, removed, error);
}

bool AddToImage(std::vector<uint8_t>& image, const std::vector<uint8_t>& member, std::string& error) {
  ImageLayout layout;
  return SoundLayout(image, layout, error) && AddModule(image, layout, member, error);
}

}  // namespace modtool
