#include <gtest/gtest.h>

#include <algorithm>

#include "lzh_test_support.h"
#include "tree_lockstep.h"

namespace {

using lzh_test::Bytes;

Bytes Concatenated(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Copies of earlier stretches at every distance and length, between fresh bytes.
Bytes SelfCopies(size_t size, uint32_t seed) {
  lzh_test::Random random(seed);
  Bytes bytes;
  while (bytes.size() < size) {
    const uint32_t r = random.Next();
    if (bytes.size() > 300 && (r & 3) == 0) {
      const size_t back = 1 + (random.Next() % std::min<size_t>(bytes.size() - 1, 9000));
      const size_t n = 3 + random.Next() % 300;
      const size_t from = bytes.size() - back;
      for (size_t k = 0; k < n; ++k) bytes.push_back(bytes[from + k]);
    } else {
      bytes.push_back(static_cast<uint8_t>((r >> 8) % 24));
    }
  }
  bytes.resize(size);
  return bytes;
}

// Every position's match length and position, across window moves and runs of full-length
// matches, must be what the plain tree reports: the encoder's output depends on both.
TEST(MatchTree, ReportsTheSameMatchAsThePlainTreeAtEveryPosition) {
  const Bytes inputs[] = {
      lzh_test::Text(120000, 3),
      SelfCopies(150000, 11),
      lzh_test::Skewed(60000, 5),
      Concatenated({lzh_test::RandomBytes(30000, 9), lzh_test::Repeated(40000, 0), lzh_test::Text(30000, 4)}),
      lzh_test::RepeatedPattern({1, 2, 3, 4, 5, 6, 7}, 70000),
      lzh_test::RepeatedPattern(lzh_test::RandomBytes(8191, 2), 40000),
      lzh_test::RepeatedPattern(lzh_test::RandomBytes(8193, 6), 40000),
      lzh_test::Text(8193, 8),
      Bytes{42},
  };
  for (size_t i = 0; i < sizeof(inputs) / sizeof(inputs[0]); ++i) {
    EXPECT_EQ(lzh_test::FirstTreeDisagreement(inputs[i].data(), inputs[i].size()), "") << "input " << i;
  }
}

}  // namespace
