// Edits of whole images that first require the image to pass CheckImage, so that an edit never
// spreads or hides damage: it refuses with the check's reason and leaves the image alone.
#ifndef MODTOOL_IMAGE_EDIT_H
#define MODTOOL_IMAGE_EDIT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace modtool {

// ReleaseModules on a sound image; removed tells how many went (0: image left as it was).
bool ReleaseFromImage(std::vector<uint8_t>& image, uint16_t type, size_t& removed, std::string& error);

// AddModule on a sound image; a stored (-lh0-) member only into an image that holds one.
bool AddToImage(std::vector<uint8_t>& image, const std::vector<uint8_t>& member, std::string& error);

// Whether picture may become the EPA logo of image: in the form of the EPA logo it replaces
// (EPA cells or AWBM), or in either of those where the image has none or a bare one. False
// with the reason.
bool EpaPictureFits(const std::vector<uint8_t>& image, const std::vector<uint8_t>& picture, std::string& error);

}  // namespace modtool

#endif
