#include "modtool/award_rom.h"

#include <algorithm>
#include <cstring>

#include "add_place.h"
#include "files/path_text.h"
#include "lzh/member_decoder.h"
#include "lzh/member_header.h"
#include "modtool/module_types.h"
#include "text_util.h"

namespace modtool {

const char kDecompressionMarker[] = "= Award Decompression Bios =";
const char kBootBlockMarker[] = "Award BootBlock BIOS";
const char kUnknownLayout[] = "not a layout this tool knows";
const char kNotAwardImage[] = "not an Award BIOS image";

namespace {

std::string Unknown(const std::string& why) { return std::string(kUnknownLayout) + ": " + why; }

// "-lh?-": the form that continues the module list.
bool IsLhMethod(const uint8_t* p) { return p[0] == '-' && p[1] == 'l' && p[2] == 'h' && p[4] == '-'; }

// A header size byte that can start a member and the method form after it.
bool StartsMember(const std::vector<uint8_t>& image, size_t at, size_t limit) {
  return at + lzh::kNameOffset <= limit && image[at] != 0 && image[at] != kErasedByte &&
         IsLhMethod(image.data() + at + lzh::kMethodOffset);
}

// A member header whose checksum holds: the test for a group inside code (above A).
bool StartsSoundMember(const std::vector<uint8_t>& image, size_t at, size_t limit) {
  lzh::MemberHeader header;
  return StartsMember(image, at, limit) &&
         lzh::ParseMemberHeader(image.data() + at, limit - at, header) == lzh::HeaderStatus::kSound;
}

bool ContainsTextIgnoringCase(const uint8_t* data, size_t size, const char* text) {
  const size_t length = std::strlen(text);
  for (size_t i = 0; i + length <= size; ++i) {
    size_t j = 0;
    while (j < length && files::AsciiLower(static_cast<char>(data[i + j])) == files::AsciiLower(text[j])) ++j;
    if (j == length) return true;
  }
  return false;
}

bool Contains(const std::vector<uint8_t>& image, const char* text) {
  return ContainsTextIgnoringCase(image.data(), image.size(), text);
}

// An image without either of Award's blocks is another maker's when it names one, or when it
// holds neither Award's name nor a single LHA member (what is left of a cut or damaged Award
// image keeps its modules).
bool IsOtherMakersImage(const std::vector<uint8_t>& image) {
  static const char* const kOtherMakers[] = {"AMIBIOS", "American Megatrends", "Phoenix Technologies",
                                             "PhoenixBIOS", "Insyde", "SystemSoft", "MR BIOS"};
  for (const char* maker : kOtherMakers)
    if (Contains(image, maker)) return true;
  return !Contains(image, "Award") && !Contains(image, "-lh5-") && !Contains(image, "-lh0-");
}

size_t FirstUnerased(const std::vector<uint8_t>& image, size_t from, size_t limit) {
  while (from < limit && image[from] == kErasedByte) ++from;
  return from;
}

// Walks the members of one group from at, below limit, into layout. Returns the group's end,
// or kNone with error set.
size_t WalkGroup(const std::vector<uint8_t>& image, size_t at, size_t limit, RomLayout& layout,
                 std::string& error) {
  ModuleGroup group;
  group.start = at;
  group.firstModule = layout.modules.size();
  for (;;) {
    Module module;
    std::string reason;
    if (!ParseMember(image.data() + at, limit - at, module, reason)) {
      error = Format("module %lu at %05lXh: ", Long(layout.modules.size()), Long(at)) + reason;
      return kNone;
    }
    module.offset = at;
    module.group = layout.groups.size();
    size_t next = at + module.size;
    module.endByte = next < limit && image[next] == kMemberEndByte;
    if (module.endByte) ++next;
    if (module.type == kSystemBios && layout.systemBios == kNone) {
      if (module.originalSize < kMinSystemBiosSize) {
        error = Unknown(Format("the first module of type 5000, at %05lXh, decodes to %u bytes: a picture, "
                               "not a system BIOS",
                               Long(at), module.originalSize));
        return kNone;
      }
      // The boot block finds the system BIOS where a group starts (0, or 20000h).
      if (layout.modules.size() != group.firstModule) {
        error = Unknown(Format("the system BIOS at %05lXh is not the first module of its group", Long(at)));
        return kNone;
      }
      if (!module.endByte || next >= limit) {
        error = Format("the system BIOS at %05lXh is not followed by its end byte and checksum byte", Long(at));
        return kNone;
      }
      layout.systemBios = layout.modules.size();
      ++next;  // the checksum byte
    }
    layout.modules.push_back(module);
    if (!StartsMember(image, next, limit)) {
      at = next;
      break;
    }
    if (!module.endByte) {
      error = Format("module %lu at %05lXh is not followed by its end byte 00h", Long(layout.modules.size() - 1),
                     Long(module.offset));
      return kNone;
    }
    at = next;
  }
  group.end = at;
  group.moduleCount = layout.modules.size() - group.firstModule;
  layout.groups.push_back(group);
  return at;
}

// The end of the run of bytes from at that are not erased flash: where kMinGroupGap erased
// bytes in a row begin, or limit.
size_t RunEnd(const std::vector<uint8_t>& image, size_t at, size_t limit) {
  size_t erased = 0;
  for (; at < limit; ++at) {
    erased = image[at] == kErasedByte ? erased + 1 : 0;
    if (erased == kMinGroupGap) return at + 1 - kMinGroupGap;
  }
  return limit - erased;
}

// A member header with a byte broken: the method form, one byte off at most, and the level
// byte or the header size that its name length gives. Code above A has neither.
bool LooksLikeMemberHeader(const std::vector<uint8_t>& image, size_t at, size_t limit) {
  if (at + lzh::kNameOffset > limit) return false;
  const uint8_t* p = image.data() + at;
  const char form[] = "-lh5-";
  int same = 0;
  for (int i = 0; i < 5; ++i) same += i == 3 || p[lzh::kMethodOffset + i] == form[i];
  const bool level = p[lzh::kNameOffset - 2] == 1;
  const bool size = p[lzh::kHeaderSizeOffset] == p[lzh::kNameOffset - 1] + 25;
  return same >= 4 && (level || size);
}

// The code directly below A: a run of bytes that reaches A, no longer than this (real ones are
// 1000h-1401h bytes), wherever it starts after the last group, and not starting with what is
// left of a member header (a last member whose header broke, close before the code).
constexpr size_t kMaxCodeBelowBlock = 0x4000;

bool IsCodeBelowBlock(const std::vector<uint8_t>& image, const RomLayout& layout, size_t start, size_t end) {
  return end == layout.areaEnd && end - start <= kMaxCodeBelowBlock && !LooksLikeMemberHeader(image, start, end);
}

// The groups below A, the blocks between them, and where the code below A starts. What the
// blocks are is told later (AccountForBlocks); a long run directly after a group that is not
// the code below A is a member the walk cannot read.
bool WalkBelowBlock(const std::vector<uint8_t>& image, RomLayout& layout, std::string& error) {
  const size_t limit = layout.areaEnd;
  size_t end = 0;
  if (StartsMember(image, 0, limit)) {
    end = WalkGroup(image, 0, limit, layout, error);
    if (end == kNone) return false;
  }
  for (size_t at = end;;) {
    const size_t next = FirstUnerased(image, at, limit);
    if (next == limit) return true;
    if (next % kGroupAlignment == 0 && next != 0 && StartsMember(image, next, limit)) {
      end = at = WalkGroup(image, next, limit, layout, error);
      if (end == kNone) return false;
      continue;
    }
    const size_t runEnd = RunEnd(image, next, limit);
    if (!layout.modules.empty() && next - end < kMinGroupGap && runEnd - next >= kMinGroupGap &&
        !IsCodeBelowBlock(image, layout, next, runEnd)) {
      error = Format("the bytes after module %lu (at %05lXh) are neither a module header nor erased flash: "
                     "%02Xh at %05lXh",
                     Long(layout.modules.size() - 1), Long(layout.modules.back().offset), image[next], Long(next));
      return false;
    }
    KeptBlock block;
    block.start = next;
    block.end = runEnd;
    block.leftoverTail = !layout.modules.empty() && next - end < kMinGroupGap && runEnd - next < kMinGroupGap &&
                         image[runEnd - 1] == kMemberEndByte;
    layout.keptBlocks.push_back(block);
    if (IsCodeBelowBlock(image, layout, next, runEnd)) layout.codeStart = next;
    at = runEnd;
  }
}

// What each block below A is: the code below A, the tail an earlier, longer last member left
// after its group (fewer than 16 bytes within 16 bytes of the group's end, ending in its 00h),
// or a copy of the bytes half the image below (the lower half of the chip written again
// there). The sum byte is no block (PlaceAddedModules takes it out). Any other byte below A
// is damage: a member whose header broke, or the rest of a group whose start was erased.
bool AccountForBlocks(const std::vector<uint8_t>& image, RomLayout& layout, std::string& error) {
  const size_t half = image.size() / 2;
  for (const KeptBlock& block : layout.keptBlocks) {
    if (IsCodeBelowBlock(image, layout, block.start, block.end) || block.leftoverTail) continue;
    if (block.start >= half && std::memcmp(image.data() + block.start, image.data() + block.start - half,
                                           block.end - block.start) == 0)
      continue;
    error = Format("the bytes at %05lXh-%05lXh are neither a module, erased flash nor a block this layout has "
                   "(a broken module header, or the rest of a group whose start was erased)",
                   Long(block.start), Long(block.end - 1));
    return false;
  }
  return true;
}

// Picture groups between the decompression block and the boot block, on group boundaries,
// each followed by erased flash.
bool WalkAboveBlock(const std::vector<uint8_t>& image, RomLayout& layout, std::string& error) {
  const size_t limit = image.size() - kBootBlockSize;
  size_t at = (layout.areaEnd / kGroupAlignment + 1) * kGroupAlignment;
  while (at < limit) {
    if (StartsSoundMember(image, at, limit)) {
      const size_t end = WalkGroup(image, at, limit, layout, error);
      if (end == kNone) return false;
      const size_t next = FirstUnerased(image, end, limit);
      if (next < limit && next - end < kMinGroupGap) {
        error = Format("the bytes after module %lu (at %05lXh) are neither a module header nor erased flash: "
                       "%02Xh at %05lXh",
                       Long(layout.modules.size() - 1), Long(layout.modules.back().offset), image[next],
                       Long(next));
        return false;
      }
      at = (end + kGroupAlignment - 1) / kGroupAlignment * kGroupAlignment;
    } else if (LooksLikeMemberHeader(image, at, limit)) {
      error = Format("the module header at %05lXh is broken", Long(at));
      return false;
    } else {
      at += kGroupAlignment;
    }
  }
  return true;
}

// Whether the decoded system BIOS names itself the 6.00PG generation.
bool IsSixPointZeroZero(const std::vector<uint8_t>& image, const RomLayout& layout) {
  if (layout.systemBios == kNone) return false;
  static const char kVersion[] = "BIOS v6.00PG";
  const size_t length = sizeof kVersion - 1;
  std::string window;
  bool found = false;
  std::string reason;
  const Module& bios = layout.modules[layout.systemBios];
  lzh::DecodeMemberPieces(
      image.data() + bios.offset, bios.size,
      [&](const uint8_t* piece, size_t size) {
        if (found) return;
        window.append(reinterpret_cast<const char*>(piece), size);
        found = window.find(kVersion) != std::string::npos;
        if (window.size() > length) window.erase(0, window.size() - (length - 1));
      },
      reason);
  return found;
}

// What the generation adds to the layout, told by what no damage to the module list takes
// away, the image size and the decoded system BIOS:
// - 128 KB 6.00PG has no system BIOS checksum byte (its slot after the end byte holds another
//   value) and no end byte after its last member;
// - 256 KB 6.00PG with its system BIOS at 0 keeps the ROM sum byte, which its BIOS checks.
void TellGeneration(const std::vector<uint8_t>& image, RomLayout& layout) {
  const bool small = image.size() == kMinRomSize, romSum = image.size() == 2 * kMinRomSize &&
                                                           layout.systemBios != kNone &&
                                                           layout.modules[layout.systemBios].offset == 0;
  if (!small && !romSum) return;
  const bool six = IsSixPointZeroZero(image, layout);
  layout.hasChecksumByte = !(small && six);
  // Erased there, the image keeps no ROM sum byte (as vei8, whose system BIOS is at 20000h).
  const size_t at = image.size() - kRomSumByteFromEnd;
  if (romSum && six && at >= layout.areaEnd && image[at] != kErasedByte) layout.romSumByte = at;
}

// Every member is followed by its 00h, but a group's last one may go without it: the BIOS's
// walk ends at the group's end either way. Not the system BIOS: its checksum follows the 00h.
bool JudgeEndBytes(RomLayout& layout, std::string& error) {
  for (size_t i = 0; i < layout.modules.size(); ++i) {
    const Module& module = layout.modules[i];
    const ModuleGroup& group = layout.groups[module.group];
    const bool last = i + 1 == group.firstModule + group.moduleCount;
    if (module.endByte || (last && i != layout.systemBios)) continue;
    error = Format("module %lu at %05lXh is not followed by its end byte 00h", Long(i), Long(module.offset));
    return false;
  }
  return true;
}

// A file holding one image two or four times over, as a read of a chip's mirrored address
// range gives: an edit would change the lower copy only, the board starts from the upper one.
size_t MirroredCopySize(const std::vector<uint8_t>& image) {
  size_t copy = image.size();
  while (copy / 2 >= kMinRomSize && std::memcmp(image.data(), image.data() + copy / 2, copy / 2) == 0) copy /= 2;
  if (copy == image.size()) return 0;
  const std::vector<uint8_t> one(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(copy));
  return FindDecompressionBlock(one) != 0 ? copy : 0;
}

}  // namespace

size_t FindDecompressionBlock(const std::vector<uint8_t>& image) {
  const size_t length = std::strlen(kDecompressionMarker);
  if (image.size() < kBootBlockSize) return 0;
  const size_t bootBlock = image.size() - kBootBlockSize;
  for (size_t at = kBlockAlignment; at + length <= bootBlock; at += kBlockAlignment)
    if (image[at] == '=' && std::memcmp(image.data() + at, kDecompressionMarker, length) == 0) return at;
  return 0;
}

size_t RomLayout::ChecksumOffset() const {
  if (systemBios == kNone) return 0;
  const Module& bios = modules[systemBios];
  return bios.offset + bios.size + 1;
}

size_t RomLayout::TotalSpace() const {
  return addGroup == kNone ? 0 : addLimit - groups[addGroup].start;
}

namespace {
// Where the add group's members end once laid out again, each with its end byte.
size_t LaidOutEnd(const RomLayout& layout) {
  const ModuleGroup& group = layout.groups[layout.addGroup];
  const bool lastLacksEndByte = group.moduleCount > 0 && !layout.modules[group.firstModule + group.moduleCount - 1].endByte;
  return group.end + (lastLacksEndByte ? 1 : 0);
}
}  // namespace

size_t RomLayout::UsedSpace() const {
  return addGroup == kNone ? 0 : std::min(LaidOutEnd(*this), addLimit) - groups[addGroup].start;
}

size_t RomLayout::FreeSpace() const {
  if (addGroup == kNone) return 0;
  const size_t end = LaidOutEnd(*this);
  return addLimit > end ? addLimit - end : 0;
}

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
    error = Format("data of %u bytes runs past the room of its group", header.compressedSize);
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

bool ParseRom(const std::vector<uint8_t>& image, RomLayout& layout, std::string& error) {
  layout = RomLayout();
  if (image.size() < kMinRomSize || image.size() > kMaxRomSize || image.size() % kRomSizeStep != 0) {
    error = Unknown(Format("its size of %lu bytes is not a multiple of 64 KB from 128 KB to 1 MB "
                           "(a truncated or padded file?)",
                           Long(image.size())));
    return false;
  }
  const size_t copy = MirroredCopySize(image);
  if (copy != 0) {
    error = Unknown(Format("the file holds one %lu KB image %lu times over, as a read of a chip's mirrored "
                           "address range gives; keep one copy",
                           Long(copy / 1024), Long(image.size() / copy)));
    return false;
  }
  const size_t areaEnd = FindDecompressionBlock(image);
  const bool hasBootBlock = ContainsTextIgnoringCase(image.data() + image.size() - kBootBlockSize, kBootBlockSize,
                                                     kBootBlockMarker);
  if (areaEnd == 0 && !hasBootBlock && IsOtherMakersImage(image)) {
    error = std::string(kNotAwardImage) + ": it has neither Award's decompression block nor its boot block";
    return false;
  }
  if (areaEnd == 0) {
    error = Unknown("no decompression block");
    return false;
  }
  if (!hasBootBlock) {
    error = Unknown("no boot block");
    return false;
  }
  layout.romSize = image.size();
  layout.areaEnd = areaEnd;
  layout.codeStart = areaEnd;
  if (!WalkBelowBlock(image, layout, error) || !WalkAboveBlock(image, layout, error)) {
    layout = RomLayout();
    return false;
  }
  TellGeneration(image, layout);
  if (!JudgeEndBytes(layout, error)) {
    layout = RomLayout();
    return false;
  }
  if (layout.groups.empty()) {
    // Erased flash up to the code below A: an image the generator fills module by module.
    layout.groups.push_back(ModuleGroup());
  } else if (layout.systemBios == kNone) {
    error = Unknown("no system BIOS (no module of type 5000)");
    layout = RomLayout();
    return false;
  }
  PlaceAddedModules(layout);
  if (!AccountForBlocks(image, layout, error)) {
    layout = RomLayout();
    return false;
  }
  const ModuleGroup& ends = layout.addGroup == kNone ? layout.groups.back() : layout.groups[layout.addGroup];
  layout.modulesEnd = ends.end;
  return true;
}

uint8_t ComputeChecksum(const std::vector<uint8_t>& image, const RomLayout& layout) {
  if (layout.systemBios == kNone) return 0;
  const Module& bios = layout.modules[layout.systemBios];
  unsigned sum = 0;
  for (size_t i = bios.offset; i < bios.offset + bios.size; ++i) sum += image[i];
  return static_cast<uint8_t>(sum);
}

uint8_t SumBelowBlock(const std::vector<uint8_t>& image, const RomLayout& layout) {
  unsigned sum = 0;
  for (size_t i = 0; i < layout.areaEnd; ++i) sum += image[i];
  return static_cast<uint8_t>(sum);
}

bool IsUnknownLayout(const std::string& reason) { return reason.compare(0, std::strlen(kUnknownLayout), kUnknownLayout) == 0; }

bool IsNotAwardImage(const std::string& reason) { return reason.compare(0, std::strlen(kNotAwardImage), kNotAwardImage) == 0; }

}  // namespace modtool
