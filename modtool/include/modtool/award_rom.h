// Award BIOS ROM images as real boards carry them (see modtool/award-layout.md): groups of
// compressed modules, each member followed by its 00h end byte, the system BIOS followed by
// its checksum byte, erased flash between groups, uncompressed code directly below the
// decompression block, and the boot block at the end. Reading, releasing and adding modules,
// and checking whether an image would start.
#ifndef MODTOOL_AWARD_ROM_H
#define MODTOOL_AWARD_ROM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace modtool {

constexpr size_t kRomSizeStep = 0x10000;
constexpr size_t kMinRomSize = 0x20000;
constexpr size_t kMaxRomSize = 0x100000;
constexpr size_t kBlockAlignment = 0x400;   // the decompression block starts on this boundary
constexpr size_t kGroupAlignment = 0x4000;  // a group after erased flash starts on this boundary
constexpr size_t kBootBlockSize = 0x2000;   // the last bytes of the image
constexpr uint8_t kErasedByte = 0xFF;
constexpr uint8_t kMemberEndByte = 0x00;  // the archive end byte after each member
// Where the 256 KB 6.00PG generation keeps its ROM sum byte: this far below the image's end.
constexpr size_t kRomSumByteFromEnd = 0x8002;
// Real images leave long runs of erased flash between groups: a group's end followed by other
// bytes within this distance is a broken member, not a new group, and the tool's own writes
// keep this much erased flash before anything else.
constexpr size_t kMinGroupGap = 16;
// The system BIOS holds the E000h and F000h segments; pictures of its type are far smaller.
constexpr uint32_t kMinSystemBiosSize = 0x10000;
// The largest decoded module the tool accepts or checks. The BIOS decodes its modules into
// the first megabyte of memory, so real ones are far smaller; 16 MiB also covers every picture
// the tool adds, and bounds the work of checking a module whose header declares more.
constexpr size_t kMaxModuleOriginalSize = 16u << 20;
extern const char kDecompressionMarker[];  // "= Award Decompression Bios ="
extern const char kBootBlockMarker[];      // "Award BootBlock BIOS", compared without case
extern const char kUnknownLayout[];        // "not a layout this tool knows"
extern const char kNotAwardImage[];        // "not an Award BIOS image"

// One module: an LHA level-1 member whose time-stamp segment is the module's type.
struct Module {
  size_t offset = 0;        // of the header's first byte in the image
  size_t size = 0;          // header and data, without the end byte
  size_t headerLength = 0;  // the header size byte H; the data starts at offset + H + 2
  std::string method;       // "-lh5-", "-lh0-", ...
  uint32_t compressedSize = 0;
  uint32_t originalSize = 0;
  uint16_t type = 0;
  uint16_t loadOffset = 0;  // the time-stamp offset field, kept as stored
  std::string name;         // as stored, byte for byte (NUL bytes, DOS paths): never a file name
  size_t group = 0;         // index into RomLayout::groups
  bool endByte = true;      // followed by its 00h
};

// Members back to back; [start, end) holds them with their end bytes (and, for the system
// BIOS, its checksum byte); erased flash follows.
struct ModuleGroup {
  size_t start = 0;
  size_t end = 0;
  size_t firstModule = 0;
  size_t moduleCount = 0;
  size_t erasedByEdit = 0;  // an edit of the group erases its old bytes up to here (past a leftover tail)
};

// Bytes below A that are neither a module nor erased flash: the code directly below A, a copy
// of the bytes half the image below, or the tail an earlier, longer last member left after
// its group. Kept byte for byte and never covered by a module, but a tail after the add
// group, which an edit of that group erases.
struct KeptBlock {
  size_t start = 0;
  size_t end = 0;
  bool leftoverTail = false;  // fewer than 16 bytes, ending in 00h, within 16 bytes of a group's end
};

constexpr size_t kNone = static_cast<size_t>(-1);

struct RomLayout {
  size_t romSize = 0;
  size_t areaEnd = 0;    // A: where the decompression block begins
  size_t codeStart = 0;  // the uncompressed code below A starts here (areaEnd when there is none)
  std::vector<Module> modules;
  std::vector<ModuleGroup> groups;
  std::vector<KeptBlock> keptBlocks;  // in order; the last one reaching A is the code below A
  size_t systemBios = kNone;    // index of the system BIOS in modules
  bool hasChecksumByte = true;  // false on the 128 KB 6.00PG generation
  // The ROM sum byte of the 256 KB 6.00PG generation: the 8-bit sum of every byte before it,
  // which its BIOS checks (kNone on other generations).
  size_t romSumByte = kNone;
  // Where an added module goes: the end of group addGroup, up to addLimit. kNone, with the
  // reason in addRefusal, where it is not established for this layout.
  size_t addGroup = kNone;
  size_t addLimit = 0;
  // The sum byte: 16 erased bytes after the add group's last member, erased flash after it,
  // set by an edit so that the 8-bit sum of the bytes below A stays as it was (some BIOSes
  // check it); it moves with the group's end. kNone where the image has no room for it.
  size_t sumByte = kNone;
  std::string addRefusal;
  size_t modulesEnd = 0;  // the end of the add group (of the last group when adds are refused)

  size_t ChecksumOffset() const;  // of the system BIOS checksum byte
  // The add group's room from its start, its bytes in use, and the room an add can fill after
  // them: the largest member it places there with its end byte, which is the size of the whole
  // archive the encoder makes for it, the figure a picture's compressed size is compared with.
  // A last member without its end byte is given one when the group is laid out again: that byte
  // is in use, not free.
  size_t TotalSpace() const;
  size_t UsedSpace() const;
  size_t FreeSpace() const;
};

enum class Verdict { kSound, kDamaged, kUnknownLayout, kNotAward };

// Reads the layout of image. False with a one-line reason when it cannot be walked; a reason
// that starts with kUnknownLayout means the image is of a layout this tool does not know, any
// that starts with kNotAwardImage that it is no Award BIOS at all (another maker's), any
// other that it is damaged (truncated, a broken header, bytes where a member should follow).
bool ParseRom(const std::vector<uint8_t>& image, RomLayout& layout, std::string& error);

// The 8-bit sum of the bytes below A, which an edit keeps.
uint8_t SumBelowBlock(const std::vector<uint8_t>& image, const RomLayout& layout);

// A: the first offset on a kBlockAlignment boundary, below the boot block, that starts with
// kDecompressionMarker; 0 when there is none.
size_t FindDecompressionBlock(const std::vector<uint8_t>& image);

// Reads the member header at member[0] (available bytes) into module (offset left 0). False
// with a reason when it is not a sound level-1 header whose data fits in available bytes.
bool ParseMember(const uint8_t* member, size_t available, Module& module, std::string& error);

// The right value of the system BIOS checksum byte: the sum modulo 256 of the module's bytes,
// header size byte to last data byte. 0 when the layout has no system BIOS.
uint8_t ComputeChecksum(const std::vector<uint8_t>& image, const RomLayout& layout);

// Removes every module of type (never the system BIOS), closes the gaps within each group and
// erases the freed bytes; removed tells how many. When none, the image is left exactly as it
// was. False with a reason, the image untouched, when the edit is not established for the
// layout or the edited image would not read back.
bool ReleaseModules(std::vector<uint8_t>& image, const RomLayout& layout, uint16_t type, size_t& removed,
                    std::string& error);

// Removes the modules of member's type and puts member (a level-1 member, header and data)
// with its end byte where the BIOS finds an added module. False with a reason, the image
// untouched, when the member is malformed, of the system BIOS's type, does not fit, or the
// layout's place for added modules is not established.
bool AddModule(std::vector<uint8_t>& image, const RomLayout& layout, const std::vector<uint8_t>& member,
               std::string& error);

// Whether the image would start: the system BIOS present and its checksum byte right where the
// generation has one, every module header sound and its data decoding to the stated size and
// CRC, both blocks in place. kSound, or the verdict with the first problem found.
Verdict JudgeRom(const std::vector<uint8_t>& image, std::string& problem);

// JudgeRom(...) == kSound.
bool CheckRom(const std::vector<uint8_t>& image, std::string& problem);

// Whether a reason from ParseRom or JudgeRom tells of an unknown layout.
bool IsUnknownLayout(const std::string& reason);

// Whether a reason from ParseRom or JudgeRom tells of an image that is no Award BIOS.
bool IsNotAwardImage(const std::string& reason);

}  // namespace modtool

#endif
