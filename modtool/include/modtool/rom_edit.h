// Edits of whole images that first require the image to pass CheckRom, so that an edit never
// spreads or hides damage: it refuses with the check's reason and leaves the image alone.
#ifndef MODTOOL_ROM_EDIT_H
#define MODTOOL_ROM_EDIT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace modtool {

// ReleaseModules on a sound image; removed tells how many went (0: image left as it was).
bool ReleaseFromRom(std::vector<uint8_t>& image, uint16_t type, size_t& removed, std::string& error);

// AddModule on a sound image; a stored (-lh0-) member only into an image that holds one.
bool AddToRom(std::vector<uint8_t>& image, const std::vector<uint8_t>& member, std::string& error);

// The free space the "/d" report states for image, which it states only for an image that passes
// the check. False with the reason.
bool FreeSpaceOfRom(const std::vector<uint8_t>& image, size_t& free, std::string& error);

// The longest name a module can be stored under: a header size byte of 0xFF would end the module
// list, so the name may fill at most 254 - 25 bytes.
constexpr size_t kMaxStoredName = 229;

// Whether storedName fits a module header. False with the reason.
bool StoredNameFits(const std::string& storedName, std::string& error);

// Adds the file picture as the module of type, stored under storedName, to a sound image: packs
// it with the LH5 encoder and puts it in with AddToRom. False with the reason, the image
// untouched; pictureFault then tells whether the picture rather than the image is refused.
// memberSize receives the packed member's size.
bool AddPicture(std::vector<uint8_t>& image, uint16_t type, const std::vector<uint8_t>& picture,
                const std::string& storedName, std::string& error, bool* pictureFault = nullptr,
                size_t* memberSize = nullptr);

// Whether picture may become the EPA logo of image: in the form of the EPA logo it replaces
// (EPA cells or AWBM), or in either of those where the image has none or a bare one. False
// with the reason.
bool EpaPictureFits(const std::vector<uint8_t>& image, const std::vector<uint8_t>& picture, std::string& error);

}  // namespace modtool

#endif
