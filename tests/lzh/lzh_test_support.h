// Inputs with known shapes and small file helpers for the LH5 codec's tests.
#ifndef LZH_TEST_SUPPORT_H
#define LZH_TEST_SUPPORT_H

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "lh5_decoder.h"

namespace lzh_test {

using Bytes = std::vector<uint8_t>;

// Deterministic pseudo-random numbers (xorshift32).
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed ? seed : 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

 private:
  uint32_t state_;
};

inline Bytes RandomBytes(size_t size, uint32_t seed) {
  Random random(seed);
  Bytes bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random.Next() >> 24);
  return bytes;
}

inline Bytes Repeated(size_t size, uint8_t value) { return Bytes(size, value); }

inline Bytes RepeatedPattern(const Bytes& pattern, size_t size) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = pattern[i % pattern.size()];
  return bytes;
}

// Words drawn from a small vocabulary: compressible, with matches at many distances.
inline Bytes Text(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"the ",     "flash ",  "ROM ",     "skin ",   "logo ",
                                       "picture ", "module ", "BIOS ",    "and ",    "of ",
                                       "space, ",  "free ",   "board.\n", "second ", "first ",
                                       "image ",   "write ",  "check ",   "update ", "Prism "};
  Random random(seed);
  Bytes bytes;
  while (bytes.size() < size) {
    const char* word = kWords[random.Next() % (sizeof(kWords) / sizeof(kWords[0]))];
    for (const char* c = word; *c && bytes.size() < size; ++c) bytes.push_back(static_cast<uint8_t>(*c));
  }
  return bytes;
}

// Byte k with probability about 2^-(k+1): the literal code gets very deep.
inline Bytes Skewed(size_t size, uint32_t seed) {
  Random random(seed);
  Bytes bytes(size);
  for (uint8_t& b : bytes) {
    uint32_t r = random.Next();
    uint8_t k = 0;
    while ((r & 1) && k < 31) {
      r >>= 1;
      ++k;
    }
    b = static_cast<uint8_t>(k * 7);
  }
  return bytes;
}

// Every 3-byte string over {a, b, c, d} at most once: no match is possible.
inline Bytes NoRepeatedTriples() {
  std::string s = "aa";
  std::vector<bool> seen(64, false);
  for (;;) {
    bool extended = false;
    for (char c : std::string("dcba")) {
      const int key = ((s[s.size() - 2] - 'a') * 4 + (s.back() - 'a')) * 4 + (c - 'a');
      if (!seen[key]) {
        seen[key] = true;
        s.push_back(c);
        extended = true;
        break;
      }
    }
    if (!extended) break;
  }
  return Bytes(s.begin(), s.end());
}

inline Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh directory under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  explicit TempDir(const std::string& tag) {
    // Test processes run side by side and may see the same addresses (sanitizers fix the
    // heap layout), so a name is taken only when this process creates the directory itself.
    std::random_device entropy;
    for (;;) {
      path_ = std::filesystem::temp_directory_path() /
              ("lzh-" + tag + "-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
      if (std::filesystem::create_directories(path_)) break;
    }
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A decoded item: symbol below 256 is a literal, else a match of length symbol - 253 at
// distance distance + 1; start is its output position.
struct Item {
  unsigned symbol;
  unsigned distance;
  size_t start;
  unsigned length() const { return symbol < 256 ? 1 : symbol - 253; }
  bool operator==(const Item& o) const { return symbol == o.symbol && distance == o.distance; }
};

struct StreamItems {
  std::vector<Item> items;
  std::vector<lzh::BlockHeaderInfo> blocks;
  bool ok = false;
};

// Reads a stream item by item until `outputSize` bytes are described.
inline StreamItems ReadItems(const Bytes& stream, size_t outputSize) {
  StreamItems result;
  lzh::Lh5Decoder* decoder = lzh::Lh5Decoder::Instance();
  lzh::MemorySource source(stream.data(), stream.size());
  decoder->Start(source, static_cast<uint32_t>(stream.size()), /*strict=*/true);
  size_t produced = 0;
  while (produced < outputSize) {
    Item item{0, 0, produced};
    const unsigned blocksBefore = decoder->BlocksRead();
    if (decoder->ReadItem(item.symbol, item.distance) != lzh::DecodeStatus::kOk) return result;
    if (decoder->BlocksRead() != blocksBefore) result.blocks.push_back(decoder->LastBlockHeader());
    result.items.push_back(item);
    produced += item.length();
  }
  result.ok = produced == outputSize;
  return result;
}

}  // namespace lzh_test

#endif
