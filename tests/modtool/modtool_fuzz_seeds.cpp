// Writes the module-tool fuzzers' seeds into a folder: module chains of the forms the tool
// meets (encoded, stored, several types) and one whole image. With --edit, each seed starts
// with the edit fuzzer's two control bytes instead of the form byte alone.
#include <cstdio>
#include <string>
#include <vector>

#include "image_fixture.h"

namespace {

// For the edit fuzzer: add a Prism skin of 4 x 0x20 bytes from the seed's end.
constexpr uint8_t kAddPrism = 0x0A;
constexpr uint8_t kPictureQuarters = 0x20;

bool editSeeds = false;

bool Write(const std::string& path, uint8_t form, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> seed = {static_cast<uint8_t>(editSeeds ? (form | kAddPrism) : form)};
  if (editSeeds) seed.push_back(kPictureQuarters);
  seed.insert(seed.end(), bytes.begin(), bytes.end());
  if (editSeeds) {
    const std::vector<uint8_t> picture = fixture::Compressible(4 * kPictureQuarters, 9);
    seed.insert(seed.end(), picture.begin(), picture.end());
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(seed.data(), 1, seed.size(), file) == seed.size();
  return std::fclose(file) == 0 && ok;
}

std::vector<uint8_t> Chain(const std::vector<std::vector<uint8_t>>& members) {
  std::vector<uint8_t> chain;
  for (const auto& member : members) chain.insert(chain.end(), member.begin(), member.end());
  return chain;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 3 && std::string(argv[2]) == "--edit")) return 2;
  editSeeds = argc == 3;
  const std::string folder = argv[1];
  using fixture::Member;
  const auto bios = Member(0x5000, fixture::Compressible(3000, 1), "sysbios.bin");
  const auto prism = Member(0x4F01, fixture::Compressible(800, 2), "Prism");
  const auto stored = Member(0x4000, fixture::Incompressible(300, 3), "FullScr");
  const auto cadenza = Member(0x4F07, fixture::Compressible(500, 4), "Cadenza");
  const bool ok = Write(folder + "/chain", 0, Chain({bios, prism, stored, cadenza})) &&
                  Write(folder + "/pictures-twice", 0, Chain({bios, prism, prism, stored})) &&
                  Write(folder + "/bios-only", 0, bios) &&
                  Write(folder + "/whole-image", 1, fixture::ImageWith({bios, cadenza, prism}));
  return ok ? 0 : 1;
}
