// BuildLh5Member and DecodeLh5Member: the member layout and round trips in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lzh/archive_writer.h"
#include "lzh/crc16.h"
#include "lzh/member_decoder.h"
#include "lzh/member_header.h"
#include "lzh_test_support.h"

namespace {

using lzh_test::Bytes;

uint32_t Le32(const Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

struct Corpus {
  const char* what;
  Bytes data;
};

std::vector<Corpus> RoundTripCorpus() {
  std::vector<Corpus> corpus = {
      {"empty", {}},
      {"one repeated byte", lzh_test::Repeated(70000, 0)},
      {"random", lzh_test::RandomBytes(30000, 1)},
      {"text over 65536", lzh_test::Text(100000, 2)},
      {"text just over 8192", lzh_test::Text(8193, 3)},
      {"window size exactly", lzh_test::Text(16384, 4)},
      {"first fill exactly", lzh_test::Text(8448, 5)},
      {"skewed bytes", lzh_test::Skewed(200000, 6)},
      {"pattern of 8192", lzh_test::RepeatedPattern(lzh_test::RandomBytes(8192, 7), 40000)},
      {"pattern of 8191", lzh_test::RepeatedPattern(lzh_test::RandomBytes(8191, 8), 40000)},
      {"pattern of 8193", lzh_test::RepeatedPattern(lzh_test::RandomBytes(8193, 9), 40000)},
      {"pattern of 257", lzh_test::RepeatedPattern(lzh_test::RandomBytes(257, 10), 50000)},
  };
  for (size_t n = 1; n <= 6; ++n) corpus.push_back({"tiny", lzh_test::Text(n, static_cast<uint32_t>(n))});
  // Code-like data: random runs of a few opcodes and addresses.
  lzh_test::Random random(11);
  Bytes code;
  while (code.size() < 120000) {
    const uint32_t r = random.Next();
    code.push_back(static_cast<uint8_t>(0x80 + (r & 7)));
    code.push_back(static_cast<uint8_t>(r >> 8));
    if (r & 0x10000) code.push_back(0);
  }
  corpus.push_back({"code-like", code});
  return corpus;
}

TEST(MemberDecoder, EveryCorpusInputComesBackByteForByte) {
  for (const Corpus& c : RoundTripCorpus()) {
    const Bytes member = lzh::BuildLh5Member(c.data.data(), c.data.size(), "corpus.bin", 0x4000, 0);
    ASSERT_FALSE(member.empty()) << c.what;
    Bytes out;
    std::string error;
    EXPECT_TRUE(lzh::DecodeLh5Member(member.data(), member.size(), out, error)) << c.what << ": " << error;
    EXPECT_EQ(out, c.data) << c.what;
  }
}

TEST(MemberDecoder, HeaderHoldsNameSizesLoadAddressAndCrc) {
  const Bytes data = lzh_test::Text(20000, 12);
  const std::string name = "C:\\PICTURES\\LOGO.GIF";
  const Bytes m = lzh::BuildLh5Member(data.data(), data.size(), name, 0x4000, 0x0000);
  const size_t l = name.size();
  ASSERT_GT(m.size(), l + 27);
  EXPECT_EQ(m[0], l + 25);
  unsigned sum = 0;
  for (size_t i = 2; i < l + 27; ++i) sum += m[i];
  EXPECT_EQ(m[1], sum & 0xFF);
  EXPECT_EQ(std::string(m.begin() + 2, m.begin() + 7), "-lh5-");
  EXPECT_EQ(Le32(m, 7), m.size() - l - 27);
  EXPECT_EQ(Le32(m, 11), data.size());
  EXPECT_EQ(Bytes(m.begin() + 15, m.begin() + 19), (Bytes{0x00, 0x00, 0x00, 0x40}));
  EXPECT_EQ(m[19], 0x20);
  EXPECT_EQ(m[20], 0x01);
  EXPECT_EQ(m[21], l);
  EXPECT_EQ(std::string(m.begin() + 22, m.begin() + 22 + static_cast<long>(l)), name);
  EXPECT_EQ(m[22 + l] | (m[23 + l] << 8), lzh::Crc16(data.data(), data.size()));
  EXPECT_EQ(m[24 + l], 0x20);
  EXPECT_EQ(m[25 + l], 0);
  EXPECT_EQ(m[26 + l], 0);
}

TEST(MemberDecoder, InputsThatDoNotShrinkAreStoredUnchanged) {
  const struct {
    const char* what;
    Bytes data;
  } cases[] = {
      {"empty", {}}, {"five bytes", Bytes{1, 2, 3, 4, 5}}, {"random", lzh_test::RandomBytes(5000, 13)}};
  for (const auto& c : cases) {
    const Bytes m = lzh::BuildLh5Member(c.data.data(), c.data.size(), "P.GIF", 0x4000, 0);
    ASSERT_EQ(m.size(), 5 + 27 + c.data.size()) << c.what;
    EXPECT_EQ(std::string(m.begin() + 2, m.begin() + 7), "-lh0-") << c.what;
    EXPECT_EQ(Le32(m, 7), c.data.size()) << c.what;
    EXPECT_EQ(Le32(m, 11), c.data.size()) << c.what;
    EXPECT_EQ(Bytes(m.begin() + 32, m.end()), c.data) << c.what;
  }
}

TEST(MemberDecoder, ALongerNameMakesTheMemberLongerByJustThat) {
  const Bytes data = lzh_test::Text(9000, 14);
  const Bytes shorter = lzh::BuildLh5Member(data.data(), data.size(), "A.GIF", 0x4000, 0);
  const Bytes longer = lzh::BuildLh5Member(data.data(), data.size(), "0123456789A.GIF", 0x4000, 0);
  EXPECT_EQ(longer.size(), shorter.size() + 10);
  EXPECT_EQ(Bytes(longer.begin() + 42, longer.end()), Bytes(shorter.begin() + 32, shorter.end()));
}

TEST(MemberDecoder, NamesLongerThanTheHeaderCanHoldGiveNoMember) {
  const Bytes data = lzh_test::Text(100, 15);
  EXPECT_FALSE(lzh::BuildLh5Member(data.data(), data.size(), std::string(230, 'n'), 0, 0).empty());
  EXPECT_TRUE(lzh::BuildLh5Member(data.data(), data.size(), std::string(231, 'n'), 0, 0).empty());
}

// -lh4- decodes exactly as -lh5-: a member whose matches reach 5000 bytes back (the 14th
// distance class) decodes to the same data as its -lh5- twin.
TEST(MemberDecoder, Lh4MembersDecodeAsTheirLh5Twins) {
  Bytes data = lzh_test::RandomBytes(5000, 16);
  data.insert(data.end(), data.begin(), data.end());
  Bytes m = lzh::BuildLh5Member(data.data(), data.size(), "t", 0, 0);
  ASSERT_EQ(std::string(m.begin() + 2, m.begin() + 7), "-lh5-");
  ASSERT_LT(m.size(), 7000u);  // the second half went as far matches
  m[5] = '4';
  m[1] = lzh::HeaderChecksum(m.data() + 2, m[0]);
  Bytes out;
  std::string error;
  ASSERT_TRUE(lzh::DecodeLh5Member(m.data(), m.size(), out, error)) << error;
  EXPECT_EQ(out, data);
}

TEST(MemberDecoder, MalformedOrCutMembersAreRefusedWithAReason) {
  const Bytes data = lzh_test::Text(30000, 17);
  const Bytes good = lzh::BuildLh5Member(data.data(), data.size(), "x.bin", 0x4000, 0);
  const size_t dataStart = 5 + 27;
  auto withChecksum = [](Bytes m) {
    m[1] = lzh::HeaderChecksum(m.data() + 2, m[0]);
    return m;
  };
  const struct {
    const char* what;
    Bytes member;
    size_t available;
  } cases[] = {
      {"nothing", good, 0},
      {"end-of-archive mark", Bytes{0, 0, 0}, 3},
      {"header cut", good, 20},
      {"checksum",
       [&] {
         Bytes m = good;
         m[1] ^= 1;
         return m;
       }(),
       good.size()},
      {"method", withChecksum([&] {
         Bytes m = good;
         m[5] = '6';
         return m;
       }()),
       good.size()},
      {"data cut short", good, good.size() - 1},
      {"compressed size beyond the data", withChecksum([&] {
         Bytes m = good;
         m[10] = 0x10;
         return m;
       }()),
       good.size()},
      {"stored shorter than its size", withChecksum([&] {
         Bytes m = good;
         std::memcpy(&m[2], "-lh0-", 5);
         m[11] = 0xFF;
         m[12] = 0xFF;
         return m;
       }()),
       good.size()},
      {"header too short", withChecksum(Bytes{5, 0, '-', 'l', 'h', '5', '-', 0, 0}), 9},
      {"level 0", withChecksum([&] {
         Bytes m = good;
         m[20] = 0;
         return m;
       }()),
       good.size()},
      {"level 2", withChecksum([&] {
         Bytes m = good;
         m[20] = 2;
         return m;
       }()),
       good.size()},
      {"stream bits beyond its compressed size", withChecksum([&] {
         Bytes m(good.begin(), good.begin() + dataStart + 40);
         m[7] = 40;
         m[8] = m[9] = m[10] = 0;
         return m;
       }()),
       dataStart + 40},
  };
  for (const auto& c : cases) {
    Bytes out{9, 9};
    std::string error;
    EXPECT_FALSE(lzh::DecodeLh5Member(c.member.data(), c.available, out, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }
}

}  // namespace
