#include "platform_code.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformCode, MapsEachWindowsVersion) {
  using hwsim::VersionFamily;
  struct Case {
    VersionFamily family;
    uint32_t major, minor, build;
    int code;
  };
  const Case cases[] = {
      {VersionFamily::kWin9x, 4, 0, 950, hwsim::kWin95},
      {VersionFamily::kWin9x, 4, 10, 1998, hwsim::kWin98},
      {VersionFamily::kWin9x, 4, 10, 2222, hwsim::kWin98SE},
      {VersionFamily::kWin9x, 4, 90, 3000, hwsim::kWinME},
      {VersionFamily::kNt, 4, 0, 1381, hwsim::kNT4},
      {VersionFamily::kNt, 5, 0, 2195, hwsim::kWin2000},
      {VersionFamily::kNt, 5, 1, 2600, hwsim::kWinXP},
      {VersionFamily::kNt, 5, 2, 3790, hwsim::kWin2003},
      {VersionFamily::kNt, 6, 0, 6000, hwsim::kVistaOrLater},
      {VersionFamily::kNt, 10, 0, 19041, hwsim::kVistaOrLater},
      {VersionFamily::kNt, 3, 51, 1057, hwsim::kUnknown},
      {VersionFamily::kWin9x, 4, 50, 0, hwsim::kUnknown},
      {VersionFamily::kOther, 5, 1, 2600, hwsim::kUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + " build " +
                 std::to_string(c.build));
    EXPECT_EQ(hwsim::PlatformCode(c.family, c.major, c.minor, c.build), c.code);
  }
}

}  // namespace
