// A small deterministic generator (SplitMix64): the same seed gives the same boards on every
// machine and compiler, which the standard library's distributions do not promise.
#ifndef BOARDS_RANDOM_H
#define BOARDS_RANDOM_H

#include <cstdint>

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, bound), bound > 0.
  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(Next() % bound); }
  uint8_t Byte() { return static_cast<uint8_t>(Next() >> 56); }
  // True with probability percent / 100.
  bool Chance(uint32_t percent) { return Below(100) < percent; }

 private:
  uint64_t state_;
};

#endif
