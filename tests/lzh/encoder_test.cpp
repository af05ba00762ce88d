#include <gtest/gtest.h>

#include "encoder_core.h"
#include "lzh/crc16.h"
#include "lzh_test_support.h"

namespace {

using lzh_test::Bytes;
using lzh_test::Item;

struct Encoded {
  lzh::EncodeCounters counters;
  Bytes stream;
};

Encoded Encode(const Bytes& input) {
  Encoded result;
  lzh::MemorySource source(input.data(), input.size());
  lzh::VectorSink sink(result.stream);
  std::string error;
  EXPECT_TRUE(lzh::EncodeLh5Stream(source, sink, result.counters, error)) << error;
  return result;
}

constexpr unsigned kLongestMatchSymbol = 256 + 256 - 3;

TEST(Encoder, CountsTheInputAndItsCrcAndTheStream) {
  const Bytes input = lzh_test::Text(50000, 7);
  const Encoded e = Encode(input);
  ASSERT_FALSE(e.counters.unpackable);
  EXPECT_EQ(e.counters.bytesRead, input.size());
  EXPECT_EQ(e.counters.bytesWritten, e.stream.size());
  EXPECT_EQ(e.counters.crc, lzh::Crc16(input.data(), input.size()));
  EXPECT_TRUE(lzh_test::ReadItems(e.stream, input.size()).ok);
}

// Every block header takes more than 40 bits; the stream may never reach the input read.
TEST(Encoder, GivesUpWhenTheStreamWouldReachTheInputSize) {
  const struct {
    const char* what;
    Bytes input;
  } cases[] = {
      {"empty", {}},
      {"one byte", {'A'}},
      {"five equal bytes", Bytes(5, 'z')},
      {"random bytes", lzh_test::RandomBytes(20000, 3)},
      // The stream outgrows the input read so far, though the zeros would have made up for it.
      {"random bytes before many zeros",
       [] {
         Bytes b = lzh_test::RandomBytes(200000, 9);
         b.resize(300000, 0);
         return b;
       }()},
  };
  for (const auto& c : cases) {
    const Encoded e = Encode(c.input);
    EXPECT_TRUE(e.counters.unpackable) << c.what;
    EXPECT_LE(e.stream.size(), c.input.size()) << c.what;
  }
}

TEST(Encoder, OneRepeatedByteIsOneLiteralThenMatchesAtDistanceOne) {
  const Bytes input = lzh_test::Repeated(5000, 'x');
  const Encoded e = Encode(input);
  ASSERT_FALSE(e.counters.unpackable);
  const lzh_test::StreamItems read = lzh_test::ReadItems(e.stream, input.size());
  ASSERT_TRUE(read.ok);
  std::vector<Item> expected{{'x', 0, 0}};
  for (int i = 0; i < 19; ++i) expected.push_back({kLongestMatchSymbol, 0, 0});
  expected.push_back({256 + 4999 - 19 * 256 - 3, 0, 0});  // the tail: 135 bytes
  EXPECT_EQ(read.items, expected);
}

// A flag byte and eight three-byte matches take 25 bytes; a block ends when a group would
// start at bufSize - 24 or later. With one repeated byte, the first group holds the literal.
TEST(Encoder, BlocksEndBeforeAGroupThatMightNotFitAndOneSymbolBlocksUseTheShortForm) {
  ASSERT_EQ(lzh::ItemBufferSize(), lzh::kItemBufferSize);
  const Bytes input = lzh_test::Repeated(3u << 20, 0x5A);
  const Encoded e = Encode(input);
  ASSERT_FALSE(e.counters.unpackable);
  const lzh_test::StreamItems read = lzh_test::ReadItems(e.stream, input.size());
  ASSERT_TRUE(read.ok);
  ASSERT_GE(read.blocks.size(), 3u);
  const unsigned firstGroup = 1 + 1 + 7 * 3;
  const unsigned lastStart = lzh::kItemBufferSize - 24;
  const unsigned groups = 1 + (lastStart - firstGroup + 24) / 25;  // 1 + ceil(.../25)
  EXPECT_EQ(read.blocks[0].itemCount, groups * 8);
  // Then only the longest match, always at distance class 0: no bits per item at all.
  const lzh::BlockHeaderInfo& second = read.blocks[1];
  EXPECT_TRUE(second.singleCodeLengthSymbol);
  EXPECT_TRUE(second.singleCharLenSymbol);
  EXPECT_EQ(second.charLenSymbol, kLongestMatchSymbol);
  EXPECT_TRUE(second.singleDistanceClass);
  EXPECT_EQ(second.distanceClass, 0u);
}

TEST(Encoder, ALiteralOnlyBlockSendsTheDistanceCodeAsFourAndFourZeroBits) {
  const Bytes input = lzh_test::NoRepeatedTriples();
  ASSERT_GT(input.size(), 60u);
  const Encoded e = Encode(input);
  ASSERT_FALSE(e.counters.unpackable);
  const lzh_test::StreamItems read = lzh_test::ReadItems(e.stream, input.size());
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.blocks.size(), 1u);
  EXPECT_TRUE(read.blocks[0].singleDistanceClass);
  EXPECT_EQ(read.blocks[0].distanceClass, 0u);
  EXPECT_EQ(read.items.size(), input.size());
}

// Copies of a random block 6000 bytes apart, over several window moves: every match in the
// repeats points back exactly 6000 bytes, whichever pass over the window its source lay in.
TEST(Encoder, DistancesStayRightAcrossWindowMoves) {
  const Bytes block = lzh_test::RandomBytes(6000, 21);
  const Bytes input = lzh_test::RepeatedPattern(block, 6000 * 9);
  const Encoded e = Encode(input);
  ASSERT_FALSE(e.counters.unpackable);
  const lzh_test::StreamItems read = lzh_test::ReadItems(e.stream, input.size());
  ASSERT_TRUE(read.ok);
  size_t checked = 0;
  for (const Item& item : read.items) {
    if (item.symbol < 256 || item.start < 6000 || item.start > input.size() - 300) continue;
    EXPECT_EQ(item.distance + 1, 6000u) << "at " << item.start;
    ++checked;
  }
  EXPECT_GT(checked, 150u);
}

// Equal input, equal stream: nothing from an earlier run leaks into the next.
TEST(Encoder, RunsAreIndependentOfEarlierRuns) {
  const Bytes input = lzh_test::Text(30000, 5);
  const Encoded first = Encode(input);
  Encode(lzh_test::RandomBytes(70000, 77));
  Encode(lzh_test::Skewed(12345, 8));
  EXPECT_EQ(Encode(input).stream, first.stream);
}

TEST(Encoder, ItemBufferShrinksByATenthWhileMemoryIsShort) {
  static size_t limit;
  static std::vector<size_t> tries;
  auto allocate = [](size_t size) -> void* {
    tries.push_back(size);
    return size <= limit ? std::malloc(size) : nullptr;
  };
  const struct {
    size_t limit;
    unsigned expected;
    std::vector<size_t> tries;
  } cases[] = {
      {16384, 16384, {16384}},
      {14000, 13266, {16384, 14742, 13266}},
      {4000, 0, {16384, 14742, 13266, 11934, 10737, 9657, 8685, 7812, 7029, 6318, 5679, 5103, 4590, 4131}},
  };
  for (const auto& c : cases) {
    limit = c.limit;
    tries.clear();
    uint8_t* buffer = nullptr;
    EXPECT_EQ(lzh::AllocateItemBuffer(allocate, &buffer), c.expected) << c.limit;
    EXPECT_EQ(tries, c.tries) << c.limit;
    std::free(buffer);
  }
}

}  // namespace
