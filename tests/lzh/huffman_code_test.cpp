/*
 * Checks the Huffman code builder on small alphabets whose result can be worked out by hand, then
 * on trees too deep for 16-bit codes. Most tests go through Build, which sizes the arrays and
 * hands back root, lengths and codes together. Completeness is judged by KraftSum, which must come
 * to 65536.
 */
#include "huffman_code.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Code {
  int root;
  std::vector<uint8_t> lengths;
  std::vector<uint16_t> codes;
};

Code Build(const std::vector<uint16_t>& symbolFrequencies, int n) {
  // Shared by all calls, so a result that depended on what an earlier build left behind could show
  // up here.
  static lzh::HuffmanWorkspace workspace;
  // A tree over n symbols has up to n - 1 inner nodes, and their frequencies go into the same
  // array after the symbols, hence 2 * n - 1 entries.
  std::vector<uint16_t> freq(2 * n - 1, 0);
  std::copy(symbolFrequencies.begin(), symbolFrequencies.end(), freq.begin());
  // Filled with junk so that the builder itself has to write the zeros the tests expect.
  Code code{0, std::vector<uint8_t>(n, 0xCC), std::vector<uint16_t>(n, 0xCCCC)};
  code.root = lzh::BuildHuffmanCode(workspace, n, freq.data(), code.lengths.data(), code.codes.data());
  return code;
}

// Adds up the share of the 16-bit code space each length takes; 65536 means no gap and no overlap.
// Lengths 2, 1, 2 give 16384 + 32768 + 16384 = 65536. Length 0 marks an unused symbol and is
// skipped, and lengths must not exceed 16.
uint32_t KraftSum(const std::vector<uint8_t>& lengths) {
  uint32_t sum = 0;
  for (uint8_t l : lengths) {
    if (l) sum += 1u << (16 - l);
  }
  return sum;
}

TEST(HuffmanCode, TwoSymbolsGetOneBitEachTheSmallerSymbolCodeZero) {
  const Code code = Build({0, 0, 0, 9, 0, 0, 0, 2}, 14);
  EXPECT_EQ(code.root, 14);
  EXPECT_EQ(code.lengths[3], 1);
  EXPECT_EQ(code.lengths[7], 1);
  EXPECT_EQ(code.codes[3], 0);
  EXPECT_EQ(code.codes[7], 1);
  for (int s : {0, 1, 2, 4, 5, 6, 8, 13}) EXPECT_EQ(code.lengths[s], 0) << s;
}

// A root below n tells the caller that no tree was built. Root 0 covers both an empty table and
// symbol 0 alone.
TEST(HuffmanCode, FewerThanTwoSymbolsGiveThatSymbolAsRootAndNoLengths) {
  const struct {
    std::vector<uint16_t> freq;
    int root;
  } cases[] = {{{}, 0}, {{0, 0, 0, 0, 0, 7}, 5}, {{4}, 0}};
  for (const auto& c : cases) {
    const Code code = Build(c.freq, 19);
    EXPECT_EQ(code.root, c.root);
    EXPECT_EQ(code.codes[c.root], 0);
    for (uint8_t l : code.lengths) EXPECT_EQ(l, 0);
  }
}

// Equal frequencies: symbols enter the heap in ascending order and the left child wins
// ties, so the leaf order is 0, 2, 1 and symbol 1 gets the short code.
TEST(HuffmanCode, EqualFrequenciesBreakTiesTheSameWayEveryTime) {
  const Code code = Build({5, 5, 5}, 19);
  EXPECT_EQ(code.lengths[0], 2);
  EXPECT_EQ(code.lengths[1], 1);
  EXPECT_EQ(code.lengths[2], 2);
  EXPECT_EQ(code.codes[0], 2);  // 10
  EXPECT_EQ(code.codes[1], 0);  // 0
  EXPECT_EQ(code.codes[2], 3);  // 11
}

TEST(HuffmanCode, CodesAreCanonicalShorterFirstAscendingWithinALength) {
  // The merges are 3 + 3 = 6, 5 + 6 = 11, 10 + 11 = 21, 20 + 21 = 41 and 40 + 41 = 81, so symbols
  // 0 to 5 get lengths 1, 5, 2, 5, 3, 4.
  const Code code = Build({40, 3, 20, 3, 10, 5}, 14);
  ASSERT_EQ(KraftSum(code.lengths), 65536u);
  for (int a = 0; a < 6; ++a) {
    for (int b = a + 1; b < 6; ++b) {
      const int la = code.lengths[a], lb = code.lengths[b];
      // Left-align the codes to 16 bits: canonical order is then numeric order.
      const uint32_t ca = static_cast<uint32_t>(code.codes[a]) << (16 - la);
      const uint32_t cb = static_cast<uint32_t>(code.codes[b]) << (16 - lb);
      if (la <= lb)
        EXPECT_LT(ca, cb) << a << " " << b;
      else
        EXPECT_GT(ca, cb) << a << " " << b;
    }
  }
}

// Fibonacci frequencies make a tree as deep as it has symbols; lengths must be cut to 16.
// (22 symbols keep the total within the 16-bit counters.)
TEST(HuffmanCode, DeepTreesAreLimitedToSixteenBitsAndStayComplete) {
  // Unlimited, these trees would be 17, 19 and 21 levels deep, all past the limit. The total for
  // 22 symbols is 46367; a 23rd would bring it to 75024, over 65535.
  for (int symbols : {18, 20, 22}) {
    std::vector<uint16_t> freq(symbols);
    freq[0] = freq[1] = 1;
    for (int i = 2; i < symbols; ++i) freq[i] = static_cast<uint16_t>(freq[i - 1] + freq[i - 2]);
    testing::internal::CaptureStderr();
    const Code code = Build(freq, 510);
    const std::string notices = testing::internal::GetCapturedStderr();
    int longest = 0;
    for (uint8_t l : code.lengths) longest = std::max<int>(longest, l);
    EXPECT_EQ(longest, 16) << symbols;
    EXPECT_EQ(KraftSum(code.lengths), 65536u) << symbols;
    EXPECT_EQ(code.lengths[symbols - 1], 1) << symbols;  // the most frequent keeps one bit
    EXPECT_FALSE(notices.empty()) << symbols;
    // This search also finds nothing in an empty string, so the check above is needed too.
    EXPECT_EQ(notices.find_first_not_of("17"), std::string::npos) << notices;
  }
}

TEST(HuffmanCode, RootFrequencyIsTheTotal) {
  static lzh::HuffmanWorkspace workspace;
  std::vector<uint16_t> freq(2 * 510 - 1, 0);
  uint32_t total = 0;
  // Uses 170 of the 510 symbols with frequencies from 1 to 17, so the total stays well within 16
  // bits.
  for (int s = 0; s < 510; s += 3) {
    freq[s] = static_cast<uint16_t>(s % 17 + 1);
    total += freq[s];
  }
  std::vector<uint8_t> lengths(510);
  std::vector<uint16_t> codes(510);
  const int root = lzh::BuildHuffmanCode(workspace, 510, freq.data(), lengths.data(), codes.data());
  EXPECT_GE(root, 510);
  // The builder leaves each sum in freq, so the caller can read the total item count at the root.
  EXPECT_EQ(freq[root], total);
  EXPECT_EQ(KraftSum(lengths), 65536u);
}

}  // namespace
