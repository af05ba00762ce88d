// The decoder on hand-made streams: faulty tables are refused before any table is
// written out of bounds; odd but well-formed streams decode.
#include "lh5_decoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"
#include "lzh/member_decoder.h"
#include "lzh/member_header.h"
#include "lzh_test_support.h"

namespace {

using lzh_test::Bytes;

// Bits most significant first, as the stream holds them.
class BitString {
 public:
  BitString& Put(int n, unsigned value) {
    for (int i = n - 1; i >= 0; --i) {
      if (bit_ % 8 == 0) bytes_.push_back(0);
      if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> (bit_ % 8));
      ++bit_;
    }
    return *this;
  }
  BitString& Repeat(int times, int n, unsigned value) {
    for (int i = 0; i < times; ++i) Put(n, value);
    return *this;
  }
  Bytes bytes() const { return bytes_; }

 private:
  Bytes bytes_;
  size_t bit_ = 0;
};

Bytes Member(const Bytes& stream, uint32_t originalSize, const char* method = "-lh5-") {
  Bytes member(lzh::MemberHeaderBytes(1));
  lzh::FillMemberHeader(member.data(), method, static_cast<uint32_t>(stream.size()), originalSize, 0, 0, "s",
                        1, 0);
  member.insert(member.end(), stream.begin(), stream.end());
  return member;
}

// Item count, then the code-length code as one symbol (each of its uses sets lengths
// without taking bits): 3 means "one length of 1", 2 "a run of zeros, 9-bit count".
BitString BlockWithCodeLengthSymbol(unsigned symbol, unsigned items = 1) {
  BitString bits;
  bits.Put(16, items).Put(5, 0).Put(5, symbol);
  return bits;
}

BitString BlockWithCharLenSymbol(unsigned symbol, unsigned items = 1) {
  BitString bits;
  bits.Put(16, items).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, symbol);
  return bits;
}

TEST(Lh5Decoder, FaultyTablesAreRefused) {
  const struct {
    const char* what;
    BitString stream;
  } cases[] = {
      {"code-length count over 19", BitString().Put(16, 1).Put(5, 20)},
      {"single code-length symbol over 18", BlockWithCodeLengthSymbol(19)},
      {"char-len count over 510", BlockWithCodeLengthSymbol(3).Put(9, 511)},
      {"single char-len symbol over 509", BlockWithCharLenSymbol(510)},
      {"distance count over 14", BlockWithCharLenSymbol(65).Put(4, 15)},
      {"single distance class over 13", BlockWithCharLenSymbol(65).Put(4, 0).Put(4, 14)},
      // Four codes of one bit: a sum of 131072, which 16-bit arithmetic wraps to 0.
      {"char-len code claiming twice the code space", BlockWithCodeLengthSymbol(3).Put(9, 4)},
      {"char-len code using half the code space", BlockWithCodeLengthSymbol(3).Put(9, 1)},
      {"distance code claiming twice the code space", BlockWithCharLenSymbol(65).Put(4, 4).Repeat(4, 3, 1)},
      {"code-length code claiming more than the code space",
       BitString().Put(16, 1).Put(5, 3).Repeat(3, 3, 1).Put(2, 0)},
      {"zero run past the 510 lengths", BlockWithCodeLengthSymbol(2).Put(9, 510).Put(9, 500)},
      {"code length over 16", BitString().Put(16, 1).Put(5, 1).Put(3, 7).Put(13, 0x1FFF)},
  };
  for (const auto& c : cases) {
    const Bytes member = Member(c.stream.bytes(), 10);
    Bytes out;
    std::string error;
    EXPECT_FALSE(lzh::DecodeLh5Member(member.data(), member.size(), out, error)) << c.what;
    EXPECT_NE(error.find("table"), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Lh5Decoder, WellFormedOddStreamsDecode) {
  const struct {
    const char* what;
    BitString stream;
    Bytes expected;
  } cases[] = {
      // Every lookup gives the one symbol and takes no bits.
      {"one literal symbol", BlockWithCharLenSymbol('Q', 5).Put(4, 0).Put(4, 0), Bytes(5, 'Q')},
      // All 510 lengths 0 under a nonzero count: every lookup gives symbol 0.
      {"all lengths zero", BlockWithCodeLengthSymbol(0, 3).Put(9, 5).Put(4, 0).Put(4, 0), Bytes(3, 0)},
      // A match reaching before the start of the data reads zeros.
      {"match before the start", BlockWithCharLenSymbol(256).Put(4, 0).Put(4, 7).Put(6, 5), Bytes(3, 0)},
  };
  // Leave other bytes in the decoder's ring first.
  const Bytes earlier = lzh_test::Text(9000, 1);
  const Bytes earlierMember = lzh::BuildLh5Member(earlier.data(), earlier.size(), "e", 0, 0);
  for (const auto& c : cases) {
    Bytes out;
    std::string error;
    ASSERT_TRUE(lzh::DecodeLh5Member(earlierMember.data(), earlierMember.size(), out, error));
    const Bytes member = Member(c.stream.bytes(), static_cast<uint32_t>(c.expected.size()));
    EXPECT_TRUE(lzh::DecodeLh5Member(member.data(), member.size(), out, error)) << c.what << ": " << error;
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

// A match may straddle the 8192-byte pieces the decoder builds: its rest continues in the next.
TEST(Lh5Decoder, MatchesCrossingAPieceBoundaryCarryOver) {
  const Bytes data = lzh_test::RepeatedPattern(lzh_test::RandomBytes(100, 2), 30000);
  const Bytes member = lzh::BuildLh5Member(data.data(), data.size(), "p", 0, 0);
  const Bytes stream(member.begin() + 28, member.end());
  const lzh_test::StreamItems read = lzh_test::ReadItems(stream, data.size());
  ASSERT_TRUE(read.ok);
  int crossing = 0;
  for (const lzh_test::Item& item : read.items) {
    const size_t end = item.start + item.length();
    if (item.symbol >= 256 && item.start / 8192 != (end - 1) / 8192) ++crossing;
  }
  EXPECT_EQ(crossing, 3);  // at 8192, 16384 and 24576
  Bytes out;
  std::string error;
  ASSERT_TRUE(lzh::DecodeLh5Member(member.data(), member.size(), out, error)) << error;
  EXPECT_EQ(out, data);
}

// Long matches are copied in blocks: every period, phase and length must still give what a
// copy one byte at a time gives, also where a match runs into the next piece.
TEST(Lh5Decoder, LongMatchesOfEveryShortPeriodComeBackExactly) {
  std::vector<Bytes> inputs;
  for (size_t period = 1; period <= 40; ++period) {
    inputs.push_back(lzh_test::RepeatedPattern(lzh_test::RandomBytes(period, static_cast<uint32_t>(period)),
                                               20000 + period * 37));
  }
  inputs.push_back(lzh_test::Text(60000, 12));
  for (const Bytes& data : inputs) {
    const Bytes member = lzh::BuildLh5Member(data.data(), data.size(), "p", 0, 0);
    Bytes out;
    std::string error;
    ASSERT_TRUE(lzh::DecodeLh5Member(member.data(), member.size(), out, error)) << error;
    ASSERT_EQ(out, data) << "input of " << data.size() << " bytes";
  }
}

// A match at a distance of the whole ring copies each byte onto itself: the bytes stay and
// the copy ends.
TEST(Lh5Decoder, AMatchAtTheRingSizeLeavesTheBytesAsTheyAre) {
  const struct {
    const char* method;
    unsigned ringSize;
    unsigned distanceClass;
  } cases[] = {{"-lh5-", 8192, 13}, {"-lh4-", 4096, 12}};
  for (const auto& c : cases) {
    const unsigned matches = 100;
    // A piece of literals 'L', then matches of 256 at distance code ringSize - 1.
    BitString bits = BlockWithCharLenSymbol('L', c.ringSize).Put(4, 0).Put(4, 0);
    bits.Put(16, matches).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, 509).Put(4, 0).Put(4, c.distanceClass);
    bits.Repeat(static_cast<int>(matches), static_cast<int>(c.distanceClass) - 1, c.ringSize - 1);
    const Bytes expected(c.ringSize + matches * 256, 'L');
    const Bytes member = Member(bits.bytes(), static_cast<uint32_t>(expected.size()), c.method);
    Bytes out;
    std::string error;
    ASSERT_TRUE(lzh::DecodeLh5Member(member.data(), member.size(), out, error)) << c.method << ": " << error;
    EXPECT_EQ(out, expected) << c.method;
  }
}

}  // namespace
