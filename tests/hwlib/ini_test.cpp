#include "ini.h"

#include <gtest/gtest.h>

namespace {

TEST(Ini, SectionsKeysAndCommentsAcrossLineEndings) {
  hwsim::IniData data = hwsim::ParseIni(
      "; heading\r\n[Board]\r\n Maker = Korvo ; the maker\r\nbios_version=V1.2 052103\n"
      "no equals sign\n[faults]\nsense=stuck");
  EXPECT_EQ(data["board"]["maker"], "Korvo");
  EXPECT_EQ(data["board"]["bios_version"], "V1.2 052103");
  EXPECT_EQ(data["faults"]["sense"], "stuck");
  EXPECT_EQ(data["board"].size(), 2u);
}

TEST(Ini, NumbersAreDecimalOrHexadecimal) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"524288", true, 524288},
      {"0x1106", true, 0x1106},
      {"0XfF", true, 255},
      {"-1", true, -1},
      {"", false, 0},
      {"0x", false, 0},
      {"12a", false, 0},
      {"- 1", false, 0},
      {"1.5", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int64_t value = 12345;
    EXPECT_EQ(hwsim::ParseNumber(c.text, &value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
}

}  // namespace
