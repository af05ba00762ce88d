/*
 * Checks Crc16 against known values, and checks that passing an earlier result as the third
 * argument continues the checksum over further data.
 */
#include <gtest/gtest.h>

#include <string>

#include "lzh/crc16.h"
#include "lzh_test_support.h"

namespace {

TEST(Crc16, MatchesTheReflectedA001ChecksumAndContinues) {
  const struct {
    std::string data;
    uint16_t crc;
  } cases[] = {{"", 0x0000}, {"123456789", 0xBB3D}, {"A", 0x30C0}, {std::string(1, '\0'), 0x0000}};
  for (const auto& c : cases) {
    EXPECT_EQ(lzh::Crc16(reinterpret_cast<const uint8_t*>(c.data.data()), c.data.size()), c.crc) << c.data;
  }
  const uint8_t* digits = reinterpret_cast<const uint8_t*>("123456789");
  EXPECT_EQ(lzh::Crc16(digits + 4, 5, lzh::Crc16(digits, 4)), 0xBB3D);
}

// Whole eight-byte steps and single bytes must give the byte-at-a-time value for every
// length, start offset and starting value.
TEST(Crc16, AnySplitOfTheDataGivesTheByteAtATimeValue) {
  const lzh_test::Bytes data = lzh_test::RandomBytes(300, 17);
  for (size_t start = 0; start < 9; ++start) {
    // Steps of 7 bring the size through every remainder modulo 8, so each count of leftover single
    // bytes occurs.
    for (size_t size = 0; start + size <= data.size(); size += 7) {
      // A nonzero start shows that the starting value is used; at size 0 it must come back
      // unchanged.
      uint16_t oneByOne = 0x1D0F;
      for (size_t k = 0; k < size; ++k) oneByOne = lzh::Crc16(&data[start + k], 1, oneByOne);
      EXPECT_EQ(lzh::Crc16(&data[start], size, 0x1D0F), oneByOne) << "start " << start << " size " << size;
    }
  }
}

}  // namespace
