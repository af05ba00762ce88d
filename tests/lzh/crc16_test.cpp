#include <gtest/gtest.h>

#include <string>

#include "lzh/crc16.h"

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

}  // namespace
