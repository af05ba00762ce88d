// Award-style ROM images: the compressed modules from offset 0, erased flash after them, the
// area's checksum byte just before the decompression block, and the boot block at the end.
// Reading, releasing and adding modules, and checking whether an image would start.
#ifndef MODTOOL_AWARD_IMAGE_H
#define MODTOOL_AWARD_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace modtool {

constexpr size_t kRomSizeStep = 0x10000;
constexpr size_t kMinRomSize = 0x20000;
constexpr size_t kMaxRomSize = 0x100000;
constexpr size_t kBlockAlignment = 0x1000;  // the decompression block starts on this boundary
constexpr size_t kBootBlockSize = 0x2000;   // the last bytes of the image
constexpr uint8_t kErasedByte = 0xFF;
// The largest decoded module the tool accepts or checks. The BIOS decodes its modules into
// the first megabyte of memory, so real ones are far smaller; 16 MiB also covers every picture
// the tool adds, and bounds the work of checking a module whose header declares more.
constexpr size_t kMaxModuleOriginalSize = 16u << 20;
extern const char kDecompressionMarker[];  // "= Award Decompression Bios ="
extern const char kBootBlockMarker[];      // "Award BootBlock Bios"

// One module: an LHA level-1 member whose time-stamp segment is the module's type.
struct Module {
  size_t offset = 0;        // of the header's first byte in the image
  size_t size = 0;          // header and data
  size_t headerLength = 0;  // the header size byte H; the data starts at offset + H + 2
  std::string method;       // "-lh5-", "-lh0-", ...
  uint32_t compressedSize = 0;
  uint32_t originalSize = 0;
  uint16_t type = 0;
  uint16_t loadOffset = 0;
  std::string name;  // as stored, byte for byte
};

struct ImageLayout {
  size_t romSize = 0;
  size_t areaEnd = 0;     // where the decompression block begins
  size_t modulesEnd = 0;  // just past the last module
  std::vector<Module> modules;

  size_t ChecksumOffset() const { return areaEnd - 1; }
  // The compressed-code space: the area without its checksum byte.
  size_t TotalSpace() const { return areaEnd - 1; }
  size_t FreeSpace() const { return areaEnd - 1 - modulesEnd; }
};

// Reads the layout of image. False with a one-line reason when it is not an Award-style image:
// a size that is not a multiple of 64 KB from 128 KB to 1 MB, no decompression or boot block,
// a module that runs past the compressed-code area, or bytes after the last module, up to the
// checksum byte, that are not erased flash (0xFF). A header size of 0 or 0xFF, or a method
// field that is not "-lh?-", ends the module list.
bool ParseImage(const std::vector<uint8_t>& image, ImageLayout& layout, std::string& error);

// Reads the member header at member[0] (available bytes) into module (offset left 0). False
// with a reason when it is not a sound level-1 header whose data fits in available bytes.
bool ParseMember(const uint8_t* member, size_t available, Module& module, std::string& error);

// The value that makes the compressed-code area sum to 0 modulo 256 at its checksum byte.
uint8_t ComputeChecksum(const std::vector<uint8_t>& image, const ImageLayout& layout);

// Removes every module of type, closes the gaps, erases the freed bytes and sets the checksum;
// removed tells how many. When none, the image is left exactly as it was. False with a reason,
// the image untouched, when the edited image would not read back (moved data that holds the
// decompression block's marker on a 4 KB boundary).
bool ReleaseModules(std::vector<uint8_t>& image, const ImageLayout& layout, uint16_t type, size_t& removed,
                    std::string& error);

// Removes the modules of member's type and appends member (a level-1 member, header and data)
// after the last module, then sets the checksum. False with a reason, the image untouched,
// when the member is malformed or does not fit.
bool AddModule(std::vector<uint8_t>& image, const ImageLayout& layout, const std::vector<uint8_t>& member,
               std::string& error);

// Whether the image would start: its area sums to 0, the system BIOS comes first, every
// module header is sound and its data decodes to the stated size and CRC, and both blocks
// are in place. False with the first problem found.
bool CheckImage(const std::vector<uint8_t>& image, std::string& problem);

}  // namespace modtool

#endif
