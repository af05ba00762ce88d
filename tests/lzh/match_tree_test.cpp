#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "lzh_test_support.h"
#include "match_tree.h"
#include "reference_match_tree.h"

namespace {

using lzh_test::Bytes;

// Feeds input through the window as the encoder does (first fill, a move at 16384, refills)
// and calls visit(pos, len, mpos) with each position's reported match.
class WindowFeed {
 public:
  WindowFeed(const Bytes& input, uint8_t* window) : input_(input), window_(window) {}

  int Fill(int at, int n) {
    const int got = static_cast<int>(std::min<size_t>(static_cast<size_t>(n), input_.size() - read_));
    std::memcpy(window_ + at, input_.data() + read_, static_cast<size_t>(got));
    read_ += static_cast<size_t>(got);
    return got;
  }

  template <typename Tree>
  void Run(Tree& tree, std::vector<int>& trace) {
    int rem = Fill(lzh::kWindowCurrentStart, lzh::kFirstFill);
    int pos = lzh::kWindowCurrentStart;
    int len = 0;
    int mpos = 0;
    tree.Insert(pos, len, mpos);
    for (;;) {
      trace.push_back(len);
      trace.push_back(mpos);
      if (len > rem) len = rem;
      if (--rem <= 0) break;
      if (++pos == lzh::kWindowEnd) {
        std::memmove(window_, window_ + lzh::kDictionarySize, lzh::kFirstFill);
        rem += Fill(lzh::kFirstFill, lzh::kDictionarySize);
        pos = lzh::kWindowCurrentStart;
      }
      tree.Remove(pos);
      tree.Insert(pos, len, mpos);
    }
  }

 private:
  const Bytes& input_;
  uint8_t* window_;
  size_t read_ = 0;
};

struct EncoderTree {
  lzh::MatchTree& tree;
  void Insert(int pos, int& len, int& mpos) { tree.InsertPosition(pos, len, mpos); }
  void Remove(int pos) { tree.RemovePosition(pos); }
};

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
  lzh::MatchTree& tree = lzh::MatchTree::Instance();
  for (size_t i = 0; i < sizeof(inputs) / sizeof(inputs[0]); ++i) {
    lzh_test::ReferenceMatchTree reference;
    std::vector<int> expected;
    WindowFeed(inputs[i], reference.window()).Run(reference, expected);

    tree.Reset();
    EncoderTree encoderTree{tree};
    std::vector<int> got;
    WindowFeed(inputs[i], tree.window()).Run(encoderTree, got);

    ASSERT_EQ(got.size(), expected.size()) << "input " << i;
    const auto diff = std::mismatch(got.begin(), got.end(), expected.begin());
    EXPECT_TRUE(diff.first == got.end()) << "input " << i << ": position " << (diff.first - got.begin()) / 2
                                         << " reports " << *diff.first << ", the plain tree " << *diff.second;
  }
}

}  // namespace
