// Writes small seed corpora for the LH5 fuzzers: decode/ gets framed streams made by the
// encoder, roundtrip/ the inputs themselves.
#include <cstdio>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"
#include "lzh_test_support.h"

namespace {

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lzh_fuzz_seeds DECODE_DIR ROUNDTRIP_DIR\n");
    return 2;
  }
  const std::vector<std::vector<uint8_t>> inputs = {
      lzh_test::Text(300, 1),
      lzh_test::Text(9000, 2),
      lzh_test::Repeated(2000, 'a'),
      lzh_test::Skewed(3000, 3),
      lzh_test::RepeatedPattern(lzh_test::RandomBytes(50, 4), 1500),
      lzh_test::RepeatedPattern(lzh_test::Text(8190, 5), 20000)};
  int n = 0;
  for (const auto& input : inputs) {
    const std::vector<uint8_t> member = lzh::BuildLh5Member(input.data(), input.size(), "s", 0, 0);
    const size_t dataStart = member[0] + 2u;
    const bool lh4 = input.size() < 4096;
    std::vector<uint8_t> framed = {static_cast<uint8_t>(lh4 ? 1 : 0), static_cast<uint8_t>(input.size()),
                                   static_cast<uint8_t>(input.size() >> 8),
                                   static_cast<uint8_t>(input.size() >> 16)};
    framed.insert(framed.end(), member.begin() + static_cast<long>(dataStart), member.end());
    Write(std::string(argv[1]) + "/seed" + std::to_string(n), framed);
    Write(std::string(argv[1]) + "/member" + std::to_string(n), member);
    Write(std::string(argv[2]) + "/seed" + std::to_string(n), input);
    ++n;
  }
  return 0;
}
