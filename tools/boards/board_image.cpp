#include "board_image.h"

#include <cstring>

#include "lzh/archive_writer.h"
#include "modtool/award_image.h"
#include "synthetic_code.h"

namespace {

constexpr uint16_t kProcessorUpdate = 0x4001;
const char kProcessorUpdateName[] = "ucode.bin";
// The decompression block sits just below the boot block: two blocks of 8 KB at the top.
constexpr size_t kDecompressionBlockSize = 0x2000;
// Header bytes of a stored member besides its name and data.
constexpr size_t kMemberOverhead = 27;

void WriteBlocks(std::vector<uint8_t>& image, uint64_t seed) {
  const size_t bootBlock = image.size() - modtool::kBootBlockSize;
  const size_t decompression = bootBlock - kDecompressionBlockSize;
  std::vector<uint8_t> code = MakeCodeLikeData(kDecompressionBlockSize + modtool::kBootBlockSize, seed, {});
  std::memcpy(image.data() + decompression, code.data(), code.size());
  std::memcpy(image.data() + decompression, modtool::kDecompressionMarker,
              std::strlen(modtool::kDecompressionMarker));
  std::memcpy(image.data() + bootBlock + 0x20, modtool::kBootBlockMarker,
              std::strlen(modtool::kBootBlockMarker));
  // The reset vector: a far jump to F000:E05B, then the BIOS date.
  const uint8_t reset[16] = {0xEA, 0x5B, 0xE0, 0x00, 0xF0, '0',  '5',  '/',
                             '2',  '1',  '/',  '0',  '3',  0x00, 0xFC, 0x00};
  std::memcpy(image.data() + image.size() - 16, reset, sizeof reset);
}

// A stored processor update whose whole member takes exactly size bytes.
bool MakeFiller(size_t size, uint64_t seed, std::vector<uint8_t>& member, std::string& error) {
  const size_t overhead = kMemberOverhead + std::strlen(kProcessorUpdateName);
  if (size <= overhead) {
    error = "the modules leave no room for the processor update";
    return false;
  }
  size_t dataSize = size - overhead;
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::vector<uint8_t> data = MakeRandomData(dataSize, seed);
    member = lzh::BuildLh5Member(data.data(), data.size(), kProcessorUpdateName, kProcessorUpdate, 0);
    if (member.size() == size) return true;
    dataSize += size - member.size();
  }
  error = "cannot size the processor update";
  return false;
}

}  // namespace

bool BuildImage(const ImagePlan& plan, std::vector<uint8_t>& image, std::string& error) {
  image.assign(plan.romSize, modtool::kErasedByte);
  WriteBlocks(image, plan.seed);
  modtool::ImageLayout layout;
  if (!modtool::ParseImage(image, layout, error)) return false;

  std::vector<std::vector<uint8_t>> members;
  size_t used = 0;
  for (const ModulePlan& module : plan.modules) {
    // Adding a module replaces one of its type, so each type may appear once.
    for (const ModulePlan& other : plan.modules)
      if (&other != &module && other.type == module.type) {
        error = "two modules of one type: " + module.name + ", " + other.name;
        return false;
      }
    members.push_back(
        lzh::BuildLh5Member(module.data.data(), module.data.size(), module.name, module.type, 0));
    used += members.back().size();
  }
  if (used + plan.freeSpace >= layout.TotalSpace()) {
    error = "the modules do not fit";
    return false;
  }
  std::vector<uint8_t> filler;
  if (!MakeFiller(layout.TotalSpace() - plan.freeSpace - used, plan.fillerSeed, filler, error)) return false;
  members.insert(members.begin() + static_cast<std::ptrdiff_t>(plan.fillerAfter), filler);

  for (const std::vector<uint8_t>& member : members) {
    if (!modtool::AddModule(image, layout, member, error) || !modtool::ParseImage(image, layout, error))
      return false;
  }
  if (layout.FreeSpace() != plan.freeSpace) {
    error = "the free space came out wrong";
    return false;
  }
  return modtool::CheckImage(image, error);
}
