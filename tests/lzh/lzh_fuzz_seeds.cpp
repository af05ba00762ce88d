// Writes a seed corpus for one LH5 fuzzer into DIR: inputs of known shapes, and the real files
// given. For the decoder, the shapes are encoded (framed and as whole members) and the files
// are peer archives, taken as they are, as the member rewrapped into the layout the codec reads
// and framed; for the round trip, shapes and files are the inputs themselves.
#include <cstdio>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"
#include "lzh/crc16.h"
#include "lzh/member_decoder.h"
#include "lzh/member_header.h"
#include "lzh_test_support.h"
#include "peer_member.h"

namespace {

using lzh_test::Bytes;

// The decode fuzzer's framing: method choice (0 "-lh5-", 1 "-lh4-", 3 "-lh0-"), the stated
// original size in three bytes, then the member's data.
Bytes Framed(uint8_t method, uint32_t originalSize, const Bytes& member) {
  Bytes framed = {method, static_cast<uint8_t>(originalSize), static_cast<uint8_t>(originalSize >> 8),
                  static_cast<uint8_t>(originalSize >> 16)};
  framed.insert(framed.end(), member.begin() + static_cast<long>(member[0] + lzh::kHeaderPrefixBytes),
                member.end());
  return framed;
}

uint8_t FramedMethod(const std::string& method) {
  if (method == lzh::kMethodLh0) return 3;
  return method == "-lh4-" ? 1 : 0;
}

// A peer's member with its CRC, which the rewrapping cannot know without decoding.
bool PeerSeeds(const Bytes& archive, std::vector<Bytes>& seeds) {
  if (archive.size() < lzh::MemberHeaderBytes(1)) return false;
  std::string method, error;
  Bytes member = lzh_test::RewrapPeerMember(archive, 0, method);
  Bytes original;
  if (!lzh::DecodeLh5Member(member.data(), member.size(), original, error)) return false;
  member = lzh_test::RewrapPeerMember(archive, lzh::Crc16(original.data(), original.size()), method);
  seeds.push_back(archive);
  seeds.push_back(Framed(FramedMethod(method), static_cast<uint32_t>(original.size()), member));
  seeds.push_back(member);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 3 ? argv[1] : "";
  if (mode != "decode" && mode != "roundtrip") {
    std::fprintf(stderr, "usage: lzh_fuzz_seeds decode|roundtrip [FILE...] DIR\n");
    return 2;
  }
  const std::string dir = argv[argc - 1];
  const bool decode = mode == "decode";
  const std::vector<Bytes> shapes = {lzh_test::Text(300, 1),
                                     lzh_test::Text(9000, 2),
                                     lzh_test::Repeated(2000, 'a'),
                                     lzh_test::Skewed(3000, 3),
                                     lzh_test::RepeatedPattern(lzh_test::RandomBytes(50, 4), 1500),
                                     lzh_test::RepeatedPattern(lzh_test::Text(8190, 5), 20000)};
  std::vector<Bytes> seeds;
  for (const Bytes& input : shapes) {
    if (!decode) {
      seeds.push_back(input);
      continue;
    }
    const Bytes member = lzh::BuildLh5Member(input.data(), input.size(), "s", 0, 0);
    // Below 4096 bytes no match reaches beyond a -lh4- dictionary, so the stream serves as one.
    seeds.push_back(Framed(input.size() < 4096 ? 1 : 0, static_cast<uint32_t>(input.size()), member));
    seeds.push_back(member);
  }
  for (int i = 2; i < argc - 1; ++i) {
    const Bytes file = lzh_test::ReadFile(argv[i]);
    if (!decode) {
      seeds.push_back(file);
    } else if (!PeerSeeds(file, seeds)) {
      std::fprintf(stderr, "lzh_fuzz_seeds: %s is no archive whose first member decodes\n", argv[i]);
      return 1;
    }
  }
  for (size_t n = 0; n < seeds.size(); ++n) lzh_test::WriteFile(dir + "/seed" + std::to_string(n), seeds[n]);
  return 0;
}
