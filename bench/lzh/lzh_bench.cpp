// lzh_bench FILE...: in-process encode and decode throughput of each file, the compressed
// size, and the memory the codec obtained (all of it at first use, none later).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codec_memory.h"
#include "lzh/archive_writer.h"
#include "lzh/member_decoder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Best time of enough repetitions to fill about half a second.
template <typename F>
double BestSeconds(F run) {
  // Larger than a real run takes, so the first run replaces it.
  double best = 1e9;
  const Clock::time_point start = Clock::now();
  int runs = 0;
  // At least 3 runs, then more until 0.5 s have passed or 200 runs are done. A run of 0.3 s is
  // made 3 times, though 0.6 s have passed after the second; a run of 1 ms stops at 200, after
  // about 0.2 s.
  while (runs < 3 || (std::chrono::duration<double>(Clock::now() - start).count() < 0.5 && runs < 200)) {
    const Clock::time_point t0 = Clock::now();
    run();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (s < best) best = s;
    ++runs;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lzh_bench FILE...\n");
    return 2;
  }
  std::printf("%-28s %9s %9s %7s %10s %10s\n", "file", "bytes", "packed", "ratio", "enc MB/s", "dec MB/s");
  size_t encoderMemory = 0;
  size_t decoderMemory = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && data.empty()) {
      std::fprintf(stderr, "lzh_bench: cannot read %s\n", argv[i]);
      return 1;
    }
    // This untimed build comes first so that the encoder obtains its memory here, outside the
    // timing, and the next reading shows the encoder's share alone.
    std::vector<uint8_t> member = lzh::BuildLh5Member(data.data(), data.size(), "bench", 0x4000, 0);
    if (i == 1) encoderMemory = lzh::CodecMemoryInUse();
    const double encode =
        BestSeconds([&] { member = lzh::BuildLh5Member(data.data(), data.size(), "bench", 0x4000, 0); });

    std::vector<uint8_t> out;
    std::string error;
    // Checks the round trip before the decoder is timed, and makes the decoder obtain its memory
    // outside the timing as well.
    if (!lzh::DecodeLh5Member(member.data(), member.size(), out, error) || out != data) {
      std::fprintf(stderr, "lzh_bench: %s does not round-trip: %s\n", argv[i], error.c_str());
      return 1;
    }
    // The total now covers both codecs, so taking off the encoder's share leaves the decoder's.
    // This holds only if encoding obtained nothing more in the timed runs.
    if (i == 1) decoderMemory = lzh::CodecMemoryInUse() - encoderMemory;
    const double decode =
        BestSeconds([&] { lzh::DecodeLh5Member(member.data(), member.size(), out, error); });
    // Both speeds count unpacked bytes, in units of 1,000,000, so encoding and decoding can be
    // compared directly.
    const double mb = static_cast<double>(data.size()) / 1e6;
    // Size and ratio count one byte beyond the member: a member of 499 bytes from a file of 1000
    // shows as 500 and 50.0%.
    std::printf("%-28s %9zu %9zu %6.1f%% %10.1f %10.1f\n", argv[i], data.size(), member.size() + 1,
                100.0 * static_cast<double>(member.size() + 1) / static_cast<double>(data.size()),
                mb / encode, mb / decode);
  }
  // The shares were taken with the first file, so growth in a later run or for a later file shows
  // here and makes the exit code 1.
  const bool grew = lzh::CodecMemoryInUse() != encoderMemory + decoderMemory;
  std::printf("codec memory: encoder %zu bytes, decoder %zu bytes, obtained at first use; %s\n",
              encoderMemory, decoderMemory,
              grew ? "MORE WAS OBTAINED LATER" : "nothing obtained in later runs");
  return grew ? 1 : 0;
}
