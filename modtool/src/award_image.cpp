#include "modtool/award_image.h"

#include <cstring>

#include "lzh/member_header.h"
#include "modtool/module_types.h"
#include "module_data.h"
#include "text_util.h"

namespace modtool {

const char kDecompressionMarker[] = "= Award Decompression Bios =";
const char kBootBlockMarker[] = "Award BootBlock Bios";

namespace {

// "-lh?-": the form that continues the module list.
bool IsLhMethod(const uint8_t* p) { return p[0] == '-' && p[1] == 'l' && p[2] == 'h' && p[4] == '-'; }

bool ContainsText(const uint8_t* data, size_t size, const char* text) {
  size_t length = std::strlen(text);
  for (size_t i = 0; i + length <= size; ++i)
    if (data[i] == static_cast<uint8_t>(text[0]) && std::memcmp(data + i, text, length) == 0) return true;
  return false;
}

size_t FindDecompressionBlock(const std::vector<uint8_t>& image) {
  const size_t length = std::strlen(kDecompressionMarker);
  const size_t bootBlock = image.size() - kBootBlockSize;
  for (size_t at = kBlockAlignment; at + length <= bootBlock; at += kBlockAlignment)
    if (std::memcmp(image.data() + at, kDecompressionMarker, length) == 0) return at;
  return 0;
}

uint8_t SumBytes(const uint8_t* data, size_t size) {
  unsigned sum = 0;
  for (size_t i = 0; i < size; ++i) sum += data[i];
  return static_cast<uint8_t>(sum);
}

// Lays packed modules (count of them) out from offset 0, erases the rest of the area and sets
// its checksum. Stored data may hold the decompression block's marker; where it would come to
// lie on a 4 KB boundary the image would no longer read back, and the image is left as it was.
bool LayOut(std::vector<uint8_t>& image, const ImageLayout& layout, const std::vector<uint8_t>& packed,
            size_t count, std::string& error) {
  std::vector<uint8_t> edited = image;
  std::memcpy(edited.data(), packed.data(), packed.size());
  std::memset(edited.data() + packed.size(), kErasedByte, layout.ChecksumOffset() - packed.size());
  edited[layout.ChecksumOffset()] = ComputeChecksum(edited, layout);
  ImageLayout check;
  std::string reason;
  if (!ParseImage(edited, check, reason) || check.areaEnd != layout.areaEnd ||
      check.modulesEnd != packed.size() || check.modules.size() != count) {
    error = "a module's data would be taken for the decompression block";
    return false;
  }
  image.swap(edited);
  return true;
}

void AppendModule(std::vector<uint8_t>& packed, const std::vector<uint8_t>& image, const Module& module) {
  packed.insert(packed.end(), image.begin() + static_cast<std::ptrdiff_t>(module.offset),
                image.begin() + static_cast<std::ptrdiff_t>(module.offset + module.size));
}

// The modules that are not of type, back to back.
std::vector<uint8_t> PackOthers(const std::vector<uint8_t>& image, const ImageLayout& layout, uint16_t type,
                                size_t& removed) {
  std::vector<uint8_t> packed;
  packed.reserve(layout.modulesEnd);
  removed = 0;
  for (const Module& module : layout.modules) {
    if (module.type == type)
      ++removed;
    else
      AppendModule(packed, image, module);
  }
  return packed;
}

bool CheckModule(const std::vector<uint8_t>& image, const Module& module, std::string& problem) {
  const uint8_t* header = image.data() + module.offset;
  lzh::MemberHeader fields;
  const lzh::HeaderStatus status = lzh::ParseMemberHeader(header, module.size, fields);
  if (status == lzh::HeaderStatus::kSumMismatch) {
    problem = "header checksum is wrong";
    return false;
  }
  if (status != lzh::HeaderStatus::kSound) {
    problem = lzh::DescribeHeaderStatus(status, fields);
    return false;
  }
  if (fields.extendedHeaderSize != 0) {
    problem = "has an extended header";
    return false;
  }
  if (fields.method == lzh::MemberMethod::kUnknown) {
    problem = "method " + module.method + " cannot be decoded";
    return false;
  }
  return CheckModuleData(header, module, fields.crc, problem);
}

}  // namespace

bool ParseMember(const uint8_t* member, size_t available, Module& module, std::string& error) {
  if (available > 0 && (member[lzh::kHeaderSizeOffset] == 0 || member[lzh::kHeaderSizeOffset] == 0xFF)) {
    error = Format("header size byte is %02Xh", static_cast<unsigned>(member[lzh::kHeaderSizeOffset]));
    return false;
  }
  lzh::MemberHeader header;
  const lzh::HeaderStatus status = lzh::ParseMemberHeader(member, available, header);
  // A wrong checksum leaves every field readable; the check reports it.
  if (status != lzh::HeaderStatus::kSound && status != lzh::HeaderStatus::kSumMismatch) {
    error = lzh::DescribeHeaderStatus(status, header);
    return false;
  }
  if (!IsLhMethod(member + lzh::kMethodOffset)) {
    error = "method is not -lh?-";
    return false;
  }
  if (header.compressedSize > available - header.Bytes()) {
    error = Format("data of %u bytes runs past the compressed-code area", header.compressedSize);
    return false;
  }
  module.size = header.Bytes() + header.compressedSize;
  module.headerLength = header.headerSize;
  module.method = header.methodBytes;
  module.compressedSize = header.compressedSize;
  module.originalSize = header.originalSize;
  module.loadOffset = header.loadOffset;
  module.type = header.loadSegment;
  module.name = header.name;
  return true;
}

bool ParseImage(const std::vector<uint8_t>& image, ImageLayout& layout, std::string& error) {
  layout = ImageLayout();
  if (image.size() < kMinRomSize || image.size() > kMaxRomSize || image.size() % kRomSizeStep != 0) {
    error = Format("not an Award-style image: its size %lu is not a multiple of 64 KB from 128 KB to 1 MB",
                   Long(image.size()));
    return false;
  }
  const size_t areaEnd = FindDecompressionBlock(image);
  if (areaEnd == 0) {
    error = "not an Award-style image: no decompression block";
    return false;
  }
  if (!ContainsText(image.data() + image.size() - kBootBlockSize, kBootBlockSize, kBootBlockMarker)) {
    error = "not an Award-style image: no boot block";
    return false;
  }
  layout.romSize = image.size();
  layout.areaEnd = areaEnd;
  const size_t limit = layout.ChecksumOffset();
  size_t at = 0;
  while (at < limit) {
    const uint8_t headerLength = image[at];
    if (headerLength == 0 || headerLength == 0xFF) break;
    if (limit - at < lzh::kMethodOffset + lzh::kMethodLength ||
        !IsLhMethod(image.data() + at + lzh::kMethodOffset))
      break;
    Module module;
    std::string reason;
    if (!ParseMember(image.data() + at, limit - at, module, reason)) {
      error = Format("module %lu at %05lXh: ", Long(layout.modules.size()), Long(at)) + reason;
      layout = ImageLayout();
      return false;
    }
    module.offset = at;
    at += module.size;
    layout.modules.push_back(module);
  }
  layout.modulesEnd = at;
  // Whatever ended the list, the rest of the area must be erased flash: anything else there is
  // a module the walk could not read, and counting it as free space would let an edit erase it.
  for (size_t i = at; i < limit; ++i) {
    if (image[i] != kErasedByte) {
      error = Format(
          "the modules end at %05lXh but byte %05lXh after them is %02Xh, "
          "not erased flash",
          Long(at), Long(i), image[i]);
      layout = ImageLayout();
      return false;
    }
  }
  return true;
}

uint8_t ComputeChecksum(const std::vector<uint8_t>& image, const ImageLayout& layout) {
  return static_cast<uint8_t>(0x100 - SumBytes(image.data(), layout.ChecksumOffset()));
}

bool ReleaseModules(std::vector<uint8_t>& image, const ImageLayout& layout, uint16_t type, size_t& removed,
                    std::string& error) {
  std::vector<uint8_t> packed = PackOthers(image, layout, type, removed);
  return removed == 0 || LayOut(image, layout, packed, layout.modules.size() - removed, error);
}

bool AddModule(std::vector<uint8_t>& image, const ImageLayout& layout, const std::vector<uint8_t>& member,
               std::string& error) {
  Module added;
  std::string reason;
  if (!ParseMember(member.data(), member.size(), added, reason) || added.size != member.size()) {
    error = "the new module is malformed: " + (reason.empty() ? std::string("trailing bytes") : reason);
    return false;
  }
  size_t removed = 0;
  std::vector<uint8_t> packed = PackOthers(image, layout, added.type, removed);
  const size_t free = layout.TotalSpace() - packed.size();
  if (member.size() > free) {
    error = Format("image full: the module needs %lu bytes, %lu are free", Long(member.size()), Long(free));
    return false;
  }
  packed.insert(packed.end(), member.begin(), member.end());
  return LayOut(image, layout, packed, layout.modules.size() - removed + 1, error);
}

bool CheckImage(const std::vector<uint8_t>& image, std::string& problem) {
  ImageLayout layout;
  if (!ParseImage(image, layout, problem)) return false;
  const uint8_t sum = SumBytes(image.data(), layout.areaEnd);
  if (sum != 0) {
    problem = Format("checksum byte at %05lXh is %02Xh, it should be %02Xh", Long(layout.ChecksumOffset()),
                     image[layout.ChecksumOffset()], ComputeChecksum(image, layout));
    return false;
  }
  if (layout.modules.empty() || layout.modules.front().type != kSystemBios) {
    problem = "the first module is not the system BIOS";
    return false;
  }
  for (size_t i = 0; i < layout.modules.size(); ++i) {
    const Module& module = layout.modules[i];
    if (!CheckModule(image, module, problem)) {
      problem = Format("module %lu (%04X) at %05lXh: ", Long(i), module.type, Long(module.offset)) + problem;
      return false;
    }
  }
  return true;
}

}  // namespace modtool
