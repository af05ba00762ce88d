#include "board_image.h"

#include <cstring>

#include "lzh/archive_writer.h"
#include "modtool/award_rom.h"
#include "modtool/module_types.h"
#include "synthetic_code.h"

namespace {

constexpr uint16_t kProcessorUpdate = 0x4001;
const char kProcessorUpdateName[] = "ucode.bin";
constexpr size_t kKiB = 1024;

// The top of the image as real images of these sizes carry it: from the decompression block
// at A to the end, and the uncompressed code directly below A.
struct Top {
  size_t fromA;
  size_t codeBelowA;
};

Top TopFor(size_t romSize) {
  // 512 KB: A on a 1 KB boundary that is no 4 KB one, 5 KB of code below it; 256 KB: A on a
  // 4 KB boundary, 4 KB of code below it.
  return romSize >= 512 * kKiB ? Top{0x8C00, 0x1400} : Top{0x9000, 0x1000};
}

// Above A, as in real images: the decompression block's code, erased flash, a small data area
// 5000h below the boot block, erased flash again.
constexpr size_t kDecompressionCode = 0x0CC5;
constexpr size_t kDataArea = 0x0800;
constexpr size_t kDataAreaBelowBootBlock = 0x5000;

// Code-like bytes without a run of erased flash, whose first and last bytes are not FFh either,
// so that the code's ends are plain to see, as in real images.
std::vector<uint8_t> Code(size_t size, uint64_t seed) {
  std::vector<uint8_t> code = MakeCodeLikeData(size, seed, {});
  for (size_t i = 0; i < code.size(); ++i)
    if (code[i] == modtool::kErasedByte &&
        (i == 0 || i + 1 == code.size() || code[i + 1] == modtool::kErasedByte ||
         code[i - 1] == modtool::kErasedByte))
      code[i] = 0x00;
  return code;
}

void Put(std::vector<uint8_t>& image, size_t at, const std::vector<uint8_t>& bytes) {
  std::memcpy(image.data() + at, bytes.data(), bytes.size());
}

// Everything above the modules' room: the code below A, the decompression block at A and the
// boot block in the last 8 KB with its text and the reset vector.
void WriteTop(std::vector<uint8_t>& image, uint64_t seed) {
  const Top top = TopFor(image.size());
  const size_t a = image.size() - top.fromA;
  const size_t bootBlock = image.size() - modtool::kBootBlockSize;
  Put(image, a - top.codeBelowA, Code(top.codeBelowA, seed));
  Put(image, a, Code(kDecompressionCode, seed + 1));
  std::memcpy(image.data() + a, modtool::kDecompressionMarker, std::strlen(modtool::kDecompressionMarker));
  Put(image, bootBlock - kDataAreaBelowBootBlock, Code(kDataArea, seed + 2));
  Put(image, bootBlock, Code(modtool::kBootBlockSize, seed + 3));
  const char bootText[] = "Award BootBlock BIOS v1.0";
  std::memcpy(image.data() + bootBlock, bootText, std::strlen(bootText));
  // The reset vector: a far jump to F000:E05B, then the BIOS date.
  const uint8_t reset[16] = {0xEA, 0x5B, 0xE0, 0x00, 0xF0, '0',  '5',  '/',
                             '2',  '1',  '/',  '0',  '3',  0x00, 0xFC, 0x00};
  std::memcpy(image.data() + image.size() - 16, reset, sizeof reset);
}

// The system BIOS alone at 0, as real images begin: its member, the member's end byte and the
// checksum byte the boot block checks.
bool PlaceSystemBios(std::vector<uint8_t>& image, const std::vector<uint8_t>& member, std::string& error) {
  Put(image, 0, member);
  image[member.size()] = modtool::kMemberEndByte;
  modtool::RomLayout layout;
  if (!modtool::ParseRom(image, layout, error)) return false;
  if (layout.systemBios != 0) {
    error = "the first module is not read as the system BIOS";
    return false;
  }
  image[layout.ChecksumOffset()] = modtool::ComputeChecksum(image, layout);
  return true;
}

bool FreeSpace(const std::vector<uint8_t>& image, size_t& freeSpace, std::string& error) {
  modtool::RomLayout layout;
  if (!modtool::ParseRom(image, layout, error)) return false;
  freeSpace = layout.FreeSpace();
  return true;
}

// The system BIOS, then each further member added by the tool, in order.
bool Assemble(const ImagePlan& plan, const std::vector<std::vector<uint8_t>>& members,
              std::vector<uint8_t>& image, std::string& error) {
  image.assign(plan.romSize, modtool::kErasedByte);
  WriteTop(image, plan.seed);
  if (!PlaceSystemBios(image, members.front(), error)) return false;
  for (size_t i = 1; i < members.size(); ++i) {
    modtool::RomLayout layout;
    if (!modtool::ParseRom(image, layout, error) || !modtool::AddModule(image, layout, members[i], error))
      return false;
  }
  return true;
}

}  // namespace

bool BuildImage(const ImagePlan& plan, std::vector<uint8_t>& image, std::string& error) {
  if (plan.modules.empty() || plan.modules.front().type != modtool::kSystemBios) {
    error = "the plan does not start with the system BIOS";
    return false;
  }
  if (plan.fillerAfter < 1 || plan.fillerAfter > plan.modules.size()) {
    error = "the processor update would not follow the system BIOS";
    return false;
  }
  std::vector<std::vector<uint8_t>> members;
  for (const ModulePlan& module : plan.modules) {
    // Adding a module replaces one of its type, so each type may appear once.
    for (const ModulePlan& other : plan.modules)
      if (&other != &module && other.type == module.type) {
        error = "two modules of one type: " + module.name + ", " + other.name;
        return false;
      }
    members.push_back(
        lzh::BuildLh5Member(module.data.data(), module.data.size(), module.name, module.type, 0));
  }
  // The processor update (incompressible, stored) takes the room the plan does not leave free:
  // first that room less a guess of its header, then corrected by what the tool reports.
  size_t room = 0;
  if (!Assemble(plan, members, image, error) || !FreeSpace(image, room, error)) return false;
  if (room <= plan.freeSpace) {
    error = "the modules do not fit";
    return false;
  }
  const auto fillerAt = members.begin() + static_cast<std::ptrdiff_t>(plan.fillerAfter);
  members.insert(fillerAt, std::vector<uint8_t>());
  std::vector<uint8_t>& filler = members[plan.fillerAfter];
  constexpr size_t kMemberOverheadGuess = 64;  // header and end byte, corrected below
  if (room - plan.freeSpace <= kMemberOverheadGuess) {
    error = "the modules leave no room for the processor update";
    return false;
  }
  size_t dataSize = room - plan.freeSpace - kMemberOverheadGuess;
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (dataSize == 0 || dataSize > room) break;
    const std::vector<uint8_t> data = MakeRandomData(dataSize, plan.fillerSeed);
    filler = lzh::BuildLh5Member(data.data(), data.size(), kProcessorUpdateName, kProcessorUpdate, 0);
    size_t freeSpace = 0;
    if (!Assemble(plan, members, image, error) || !FreeSpace(image, freeSpace, error)) return false;
    if (freeSpace == plan.freeSpace) return modtool::CheckRom(image, error);
    dataSize = dataSize + freeSpace - plan.freeSpace;
  }
  error = "cannot size the processor update to leave the planned free space";
  return false;
}
