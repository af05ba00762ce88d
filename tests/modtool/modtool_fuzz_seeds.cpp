// Writes the module-tool fuzzers' seeds into DIR: module groups of the forms the tool meets
// (encoded, stored, several types; each member with its end byte, the system BIOS with its
// checksum byte), small whole images (one group from 0, the other modules from 0 below the
// system BIOS at 20000h) and the ROM images given (generated boards, real images), whole and
// as the start of a compressed-code area. For the edit fuzzer, each seed
// starts with its two control bytes instead of the form byte alone, and each ROM is seeded
// with an add and a release of different picture types.
//   modtool_fuzz_seeds plain|edit [ROM...] DIR
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "rom_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Control byte bits of the edit fuzzer: the picture type's index in bits 1-2, add in bit 3.
constexpr uint8_t kWholeImage = 0x01;
constexpr uint8_t kAdd = 0x08;
constexpr uint8_t kPrismIndex = 1;
constexpr uint8_t kPictureQuarters = 0x20;
constexpr uint8_t kTypeCount = 4;

uint8_t EditControl(uint8_t form, uint8_t typeIndex, bool add) {
  return static_cast<uint8_t>(form | (typeIndex << 1) | (add ? kAdd : 0));
}

bool Write(const std::string& path, const Bytes& seed) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(seed.data(), 1, seed.size(), file) == seed.size();
  return std::fclose(file) == 0 && ok;
}

Bytes FuzzSeed(uint8_t form, const Bytes& image) {
  Bytes seed = {form};
  seed.insert(seed.end(), image.begin(), image.end());
  return seed;
}

// An add takes its picture from the seed's end; a release has none.
Bytes EditSeed(uint8_t control, const Bytes& image) {
  const bool add = control & kAdd;
  Bytes seed = {control, add ? kPictureQuarters : uint8_t{0}};
  seed.insert(seed.end(), image.begin(), image.end());
  if (add) {
    const Bytes picture = fixture::Compressible(4 * kPictureQuarters, 9);
    seed.insert(seed.end(), picture.begin(), picture.end());
  }
  return seed;
}

// Members as one group from 0 lays them out, without the erased flash after them.
Bytes Group(const std::vector<Bytes>& members) {
  Bytes group(fixture::kAreaEnd, 0xFF);
  bool biosSeen = false;
  group.resize(fixture::PutGroup(group, 0, members, biosSeen));
  return group;
}

// A system BIOS of the size real ones decode to, whose code packs small so the seeds stay short.
Bytes SystemBios() {
  Bytes code(0x20000);
  for (size_t i = 0; i < code.size(); ++i) code[i] = static_cast<uint8_t>(i % 97 == 0 ? i >> 7 : i / 512);
  return fixture::Member(0x5000, code, "sysbios.bin");
}

// 256 KB: the other modules from 0, the system BIOS at 20000h.
Bytes HighBiosImage(const Bytes& bios, const std::vector<Bytes>& others) {
  Bytes image = fixture::BlankImage(0x40000);
  bool biosSeen = false;
  fixture::PutGroup(image, 0, others, biosSeen);
  fixture::PutGroup(image, 0x20000, {bios}, biosSeen);
  return image;
}

Bytes ReadRom(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 3 ? argv[1] : "";
  if (mode != "plain" && mode != "edit") {
    std::fprintf(stderr, "usage: modtool_fuzz_seeds plain|edit [ROM...] DIR\n");
    return 2;
  }
  const bool edit = mode == "edit";
  const int first = 2;
  const std::string folder = argv[argc - 1];
  using fixture::Member;
  const auto bios = SystemBios();
  const auto prism = Member(0x4F01, fixture::Compressible(800, 2), "Prism");
  const auto stored = Member(0x4000, fixture::Incompressible(300, 3), "FullScr");
  const auto cadenza = Member(0x4F07, fixture::Compressible(500, 4), "Cadenza");
  const std::vector<std::pair<uint8_t, Bytes>> fixtures = {
      {0, Group({bios, prism, stored, cadenza})},
      {0, Group({bios, prism, prism, stored})},
      {0, Group({bios})},
      {kWholeImage, fixture::ImageWith({bios, cadenza, prism})},
      {kWholeImage, HighBiosImage(bios, {prism, stored})}};
  std::vector<std::pair<std::string, Bytes>> seeds;
  for (size_t i = 0; i < fixtures.size(); ++i) {
    const auto& [form, image] = fixtures[i];
    seeds.emplace_back("fixture" + std::to_string(i),
                       edit ? EditSeed(EditControl(form, kPrismIndex, true), image) : FuzzSeed(form, image));
  }
  for (int i = first; i < argc - 1; ++i) {
    const Bytes rom = ReadRom(argv[i]);
    if (rom.empty()) {
      std::fprintf(stderr, "modtool_fuzz_seeds: cannot read %s\n", argv[i]);
      return 1;
    }
    const std::string name = "rom" + std::to_string(i - first);
    const auto typeIndex = static_cast<uint8_t>(i % kTypeCount);
    if (edit) {
      seeds.emplace_back(name + "-add", EditSeed(EditControl(kWholeImage, typeIndex, true), rom));
      seeds.emplace_back(name + "-release",
                         EditSeed(EditControl(kWholeImage, (typeIndex + 2) % kTypeCount, false), rom));
    } else {
      seeds.emplace_back(name, FuzzSeed(kWholeImage, rom));
      const Bytes area(rom.begin(), rom.begin() + static_cast<long>(std::min(rom.size(), fixture::kAreaEnd)));
      seeds.emplace_back(name + "-area", FuzzSeed(0, area));
    }
  }
  for (const auto& [name, seed] : seeds) {
    if (!Write(folder + "/" + name, seed)) {
      std::fprintf(stderr, "modtool_fuzz_seeds: cannot write %s/%s\n", folder.c_str(), name.c_str());
      return 1;
    }
  }
  return 0;
}
